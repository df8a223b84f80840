// The preference file as a disk may hold it: any bytes. Reading the game's keys, changing one
// and writing the file back must never crash or hang, and what is written loads again cleanly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLogs();
    auto store = std::make_shared<engine::storage::MemoryFileStore>();
    store->Put(engine::storage::PreferenceStore::DefaultFileName, std::string(reinterpret_cast<const char*>(data), size));

    const char* haptics = "Vantorel.Ossery.Haptics.HapticManager.IsEnabled";
    const char* firstLaunch = "Vantorel.Ossery.LocalNotification.LoalNotificationManager.FirstLaunchDate";
    {
        engine::storage::PreferenceStore prefs(store);
        (void)prefs.Has(haptics);
        (void)prefs.GetInt(haptics, 1);
        (void)prefs.GetBool(haptics);
        (void)prefs.GetFloat(haptics);
        (void)prefs.GetString(firstLaunch);
        prefs.SetInt(haptics, 0);
        prefs.SetString(firstLaunch, "2026-12-27T16:06:51Z");
        fuzzsupport::Require(prefs.Save(), "a loaded preference file could not be written back");
    }
    engine::log::Capture logs;
    engine::storage::PreferenceStore again(store);
    fuzzsupport::Require(again.GetInt(haptics, 1) == 0, "the written value did not come back");
    fuzzsupport::Require(logs.Count(engine::log::Level::Error) == 0, "the written file does not load cleanly");
    return 0;
}
