#pragma once
// The first start-up hook: 60 frames a second, no vertical sync, a screen that never sleeps.
namespace ApplicationInitializer {
void Init();
// Adds Init to the hooks that run before the first scene.
void RegisterStartupHook(int order = 0);
}  // namespace ApplicationInitializer
