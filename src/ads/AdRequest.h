#pragma once
// What an ad load asks for: targeting hints and the devices that must get test ads. A default request
// is empty (no test devices, keywords or extras), as the rewarded video is loaded with.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct AdRequest {
    enum class Gender { Unknown = 0, Male = 1, Female = 2 };
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
        bool operator==(const Date&) const = default;
    };

    // The device id the SDK gives every simulator and emulator.
    static constexpr const char* TestDeviceSimulator = "SIMULATOR";

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::optional<Date> birthday;
    std::optional<bool> tagForChildDirectedTreatment;
    std::vector<std::pair<std::string, std::string>> extras;

    bool IsEmpty() const {
        return testDevices.empty() && keywords.empty() && gender == Gender::Unknown && !birthday &&
               !tagForChildDirectedTreatment && extras.empty();
    }
};
