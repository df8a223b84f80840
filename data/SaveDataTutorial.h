#pragma once
// Tutorial progress: the step that runs next, held in memory only (a tutorial never resumes in a
// later run), and a list of completed steps that the game never writes.
#include <cstdint>
#include <string>
#include <vector>

#include "data/TutorialId.h"

namespace Pellmora::SaveData {

// A list of ids under one save key, read afresh by every operation.
class IdListSaveData {
public:
    virtual ~IdListSaveData() = default;
    virtual int32_t CapacitySize() const = 0;
    virtual std::string SaveKey() const = 0;

    virtual std::vector<uint64_t> GetReadOnlyList();
    bool Has(uint64_t id);
    // Adds to the copy just read; the copy is not written, so the next operation no longer sees it.
    virtual bool Add(uint64_t id);
    void AddRange(const std::vector<uint64_t>* ids);
    bool TryRemove(uint64_t id);
    void Clear();
    virtual void DoSave();

protected:
    void Reload();
    std::vector<uint64_t> idList;
};

class TutorialSaveData final : public IdListSaveData {
public:
    int32_t CapacitySize() const override { return 128; }
    std::string SaveKey() const override { return "CompleteTutorials"; }
};

namespace Tutorial {

TutorialSaveData& CompletedTutorialList();
TutorialId NextTutorialId();
void SetNext(TutorialId id);
void Complete(TutorialId id, TutorialId nextId);
bool IsCompleted(TutorialId id);
bool IsNext(TutorialId id);
bool IsWorldTutorial(TutorialId id);
// Every caller passes an empty list.
bool IsActiveWorldTutorial(const std::vector<TutorialId>* ignoreIds);
void ClearForDebug();
void RemoveForDebug(const std::vector<TutorialId>& ids);

void ResetForTests();

}  // namespace Tutorial
}  // namespace Pellmora::SaveData
