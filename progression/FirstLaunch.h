#pragma once
// What a first launch puts into the saved state, and what a quit adds while a tutorial step is
// still pending. The save store calls these through the hooks ProgressionStartup installs.
namespace Pellmora::SaveData {

// The install marks, the starting sword (equipped in slot 0) and minion, the start of the
// offline-earning period, then Save.
void FirstLaunch();
// 200 Coin, 200 CharacterExp, 300 FreeEmerald, stored at once.
void FirstBootGift();
// With a tutorial step pending and exactly one owned minion, the tutorial's minion is added;
// in any case no tutorial step is pending afterwards.
void QuitGift();

}  // namespace Pellmora::SaveData
