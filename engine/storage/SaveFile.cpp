/*
 * Keeps one shared save file, rebuilt when the store generation changes.
 */
#include "engine/storage/SaveFile.h"

namespace engine::storage {

SaveFile& DefaultSaveFile() { return StoreBound<SaveFile>(); }

}  // namespace engine::storage
