/*
 * Turns each analytics call into one JSON object on a line of its own in the current store, and
 * reads such lines back. Append builds the object and passes its text to AppendLine, which chooses
 * how to write by the kind of store.
 */
#include "sdk/AnalyticsLog.h"

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/storage/FileStore.h"

namespace sdk::AnalyticsLog {
namespace {

bool& FailureReported() {
    static bool reported = false;
    return reported;
}

bool AppendLine(const std::string& line) {
    auto store = engine::storage::CurrentStore();
    if (!store) return false;
    // On disk the log grows by appending; a memory store (tests) is rewritten whole.
    if (auto* dir = dynamic_cast<engine::storage::DirectoryFileStore*>(store.get())) {
        std::error_code ec;
        std::filesystem::create_directories(dir->Directory(), ec);
        std::ofstream out(dir->Directory() / FileName, std::ios::app | std::ios::binary);
        out << line;
        out.flush();
        return static_cast<bool>(out);
    }
    auto read = store->Read(FileName);
    using Status = engine::storage::ReadResult::Status;
    // A missing file counts as empty, so the first line creates it. Other read failures stop here,
    // since the rewrite would replace the old lines with just the new one.
    if (read.status != Status::Ok && read.status != Status::Missing) return false;
    return store->WriteAtomic(FileName, read.bytes + line);
}

}  // namespace

void Append(const std::string& sdkName, const std::string& call, nlohmann::json fields) {
    nlohmann::json line = nlohmann::json::object();
    line["sdk"] = sdkName;
    line["call"] = call;
    // update overwrites equal keys, so a field named sdk or call replaces the value set above.
    if (fields.is_object()) line.update(fields);
    if (AppendLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n")) return;
    if (!FailureReported()) {
        FailureReported() = true;
        engine::log::Errorf("Analytics: cannot append to {}; analytics calls are dropped", FileName);
    }
}

std::vector<nlohmann::json> ReadAll() {
    std::vector<nlohmann::json> lines;
    auto store = engine::storage::CurrentStore();
    if (!store) return lines;
    auto read = store->Read(FileName);
    std::istringstream in(read.bytes);
    std::string text;
    while (std::getline(in, text)) {
        // With exceptions off, a line that is not valid JSON comes back discarded and is skipped.
        auto doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_discarded()) lines.push_back(std::move(doc));
    }
    return lines;
}

}  // namespace sdk::AnalyticsLog
