#pragma once
// Where the save file's text lives between runs. The save store keeps its cached copy in memory
// and hands the whole text to a storage like this when it saves.
#include <memory>
#include <optional>
#include <string>

namespace Pellmora::SaveData {

class ISaveStorage {
public:
    virtual ~ISaveStorage() = default;
    // The stored text; none when there is no file (or it could not be read: *error says why).
    virtual std::optional<std::string> Read(std::string* error) = 0;
    // Replaces the stored text as a whole, or leaves the old one whole; false on failure.
    virtual bool Write(const std::string& text, std::string* error) = 0;
    // Called when the stored text does not parse: keep it aside, never overwrite it silently.
    virtual void SetAsideCorrupt() {}
};

// Storage in memory, shared between restarts of the save store in a test.
class MemorySaveStorage final : public ISaveStorage {
public:
    std::optional<std::string> Read(std::string*) override { return text; }
    bool Write(const std::string& t, std::string* error) override {
        if (failWrites) {
            if (error) *error = "writing is switched off";
            return false;
        }
        text = t;
        ++writeCount;
        return true;
    }
    void SetAsideCorrupt() override {
        setAside = text;
        text.reset();
    }

    std::optional<std::string> text;
    std::optional<std::string> setAside;
    int writeCount = 0;
    bool failWrites = false;
};

}  // namespace Pellmora::SaveData
