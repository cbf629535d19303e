/*
 * Logs why a list could not be read, with its byte count instead of its text.
 */
#include "data/JsonArray.h"

#include "engine/Log.h"

void JsonArray::LogUnreadable(std::string_view json, const std::string& error) {
    engine::Log::Error("[JsonArray] cannot read a list of " + std::to_string(json.size()) +
                       " bytes: " + error);
}
