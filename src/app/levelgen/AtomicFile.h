#pragma once
// Writes a whole file or nothing: the text goes to a temporary file in the same folder, is flushed
// to disk and then renamed over the target, so a reader never sees half a file.
#include <string>
#include <string_view>

namespace levelgen {

class AtomicFile {
  public:
    // False with a message in `error` when the file could not be written (the target is untouched).
    static bool Write(const std::string& path, std::string_view contents, std::string& error);
};

}  // namespace levelgen
