#pragma once
// Writes a whole file or nothing: the text goes to a temporary file in the same folder, is flushed
// to disk and then renamed over the target, so a reader never sees half a file. A Batch does the
// same for many files with one flush to disk for all of them.
//
// Only a regular file or a new path is ever replaced: a symbolic link, a device, a FIFO, a socket or a
// folder at the target is an error and stays as it is (the tool may run as root, where a device file
// given by mistake would otherwise become a level file).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levelgen {

class AtomicFile {
  public:
    // False with a message in `error` when the file could not be written (the target is untouched).
    static bool Write(const std::string& path, std::string_view contents, std::string& error);

    // True when path is a new path or a regular file; else false with a message in `error` naming
    // what is there.
    static bool CheckTarget(const std::string& path, std::string& error);

    // Many files, each whole or not at all: Add writes each to its temporary file, Commit flushes
    // them all to disk and then gives each its name (waiting for the disk once rather than once
    // per file). Temporary files not committed are removed when the batch goes away.
    class Batch {
      public:
        Batch() = default;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();
        bool Add(const std::string& path, std::string_view contents, std::string& error);
        // False with a message when a file could not be flushed or named (files named before stay).
        bool Commit(std::string& error);

      private:
        std::vector<std::pair<std::string, std::string>> staged_;  // temporary file, target
    };

  private:
    // Writes `contents` to a new temporary file beside `path`; its file descriptor (still open) and
    // name, or -1 with a message.
    static int Stage(const std::string& path, std::string_view contents, std::string& temporary,
                     std::string& error);
};

}  // namespace levelgen
