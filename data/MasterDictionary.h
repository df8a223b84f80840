#pragma once
// A set of same-kind master files in one folder (growth, rank or cost files), found by file name.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/CostMaster.h"
#include "data/GrowUpMaster.h"
#include "data/MasterJson.h"
#include "data/MasterResources.h"
#include "data/RankMaster.h"
#include "engine/log/Log.h"

namespace Pellmora {

template <class T>
class MasterDictionary {
public:
    MasterDictionary() { MasterDataDic.reserve(1024); }
    virtual ~MasterDictionary() = default;

    // The folder followed by each file name, in load order.
    virtual std::vector<std::string> PathTableInResources() const = 0;
    // The folder, ending in "/".
    virtual std::string MasterContainFolderPath() const = 0;

    // Loads every path; blank entries are skipped. True only when every file loaded; a failing
    // file does not stop the others.
    virtual bool Load() {
        bool all = true;
        for (const auto& path : PathTableInResources()) {
            if (path.find_first_not_of(" \t\r\n") == std::string::npos) continue;
            if (!Load(path)) all = false;
        }
        return all;
    }

    // Loads one file and stores it under its file name, replacing an earlier one.
    virtual bool Load(const std::string& filePath) {
        std::string error;
        auto text = MasterResources::LoadText(filePath, &error);
        if (!text) {
            engine::log::Warning("[MasterDictionary] " + filePath + ": " + error);
            return false;
        }
        try {
            std::vector<std::string> missing;
            MasterDataDic[PathToId(filePath)] = MasterJson::ParseTable<T>(*text, &missing);
            for (const auto& m : missing) engine::log::Warning("[MasterDictionary] " + filePath + ": " + m);
            return true;
        } catch (const std::exception& e) {
            engine::log::Warning("[MasterDictionary] " + filePath + ": " + e.what());
            return false;
        }
    }

    std::string PathToId(const std::string& filePath) const {
        const std::string folder = MasterContainFolderPath();
        std::string id = filePath;
        if (folder.empty()) return id;
        for (size_t at = id.find(folder); at != std::string::npos; at = id.find(folder, at)) id.erase(at, folder.size());
        return id;
    }

    bool TryGetMaster(const std::string& id, std::shared_ptr<const T>& out) const {
        auto it = MasterDataDic.find(id);
        out = it == MasterDataDic.end() ? nullptr : it->second;
        return out != nullptr;
    }

    std::unordered_map<std::string, std::shared_ptr<T>> MasterDataDic;
};

class GrowUpMasters final : public MasterDictionary<GrowUpMaster> {
public:
    std::vector<std::string> PathTableInResources() const override;
    std::string MasterContainFolderPath() const override { return "MasterData/GrowUp/"; }
};

class CostMasters final : public MasterDictionary<CostMaster> {
public:
    std::vector<std::string> PathTableInResources() const override;
    std::string MasterContainFolderPath() const override { return "MasterData/Costs/"; }
};

class RankMasters final : public MasterDictionary<RankMaster> {
public:
    std::vector<std::string> PathTableInResources() const override;
    std::string MasterContainFolderPath() const override { return "MasterData/Rank/"; }
};

}  // namespace Pellmora
