#include "engine/storage/SaveFile.h"

namespace engine::storage {

SaveFile& DefaultSaveFile() {
    static std::unique_ptr<SaveFile> save;
    static uint64_t generation = 0;
    auto store = CurrentStore();
    if (!save || generation != StoreGeneration()) {
        save = std::make_unique<SaveFile>(std::move(store));
        generation = StoreGeneration();
    }
    return *save;
}

}  // namespace engine::storage
