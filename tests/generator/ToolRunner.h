#pragma once
// Runs the built level tool with arguments and collects its exit code and output, for the tool's tests.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace toolrunner {

struct Result {
    int exit = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Single-quoted for the shell, so arguments reach the tool exactly as given.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the tool with its output captured in files of `folder` (removed afterwards).
inline Result RunTool(const std::vector<std::string>& args, const std::filesystem::path& folder) {
#ifdef WS_LEVELGEN_PATH
    std::string command = Quote(WS_LEVELGEN_PATH);
#else
    std::string command = "false";
#endif
    for (const std::string& a : args) command += " " + Quote(a);
    const std::filesystem::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    command += " > " + Quote(out.string()) + " 2> " + Quote(err.string());
    const int status = std::system(command.c_str());
    Result r;
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

}  // namespace toolrunner
