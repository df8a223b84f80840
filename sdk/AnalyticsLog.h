#pragma once
// The JSON-lines log of the desktop analytics, attribution and social stand-ins:
// "analytics.jsonl" in the data folder, one object per call, appended.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk::AnalyticsLog {

inline constexpr const char* FileName = "analytics.jsonl";

// Appends one line; {"sdk": sdkName, "call": call, ...fields}. A failed write is logged once
// per run and the game goes on.
void Append(const std::string& sdkName, const std::string& call, nlohmann::json fields = nlohmann::json::object());
// Every line of the log that parses (for tests and tools).
std::vector<nlohmann::json> ReadAll();

}  // namespace sdk::AnalyticsLog
