#pragma once
// Collects the members of stored records that had the wrong type while one text is read, and logs
// them as one warning line when the outermost report of the thread ends, so a list of a thousand
// damaged records gives one line, not a thousand.
//
//   { JsonReadReport report("\"Data\""); ... from_json calls ... }   // one line at most
//
// A member noted outside any report is logged at once (one line for that member).
#include <string>
#include <string_view>

class JsonReadReport {
  public:
    explicit JsonReadReport(std::string what);
    ~JsonReadReport();
    JsonReadReport(const JsonReadReport&) = delete;
    JsonReadReport& operator=(const JsonReadReport&) = delete;

    // A member `member` of a `record` that had the wrong type (or a record that was not an object,
    // member "(record)"): its field kept its default.
    static void Note(std::string_view record, std::string_view member);
};
