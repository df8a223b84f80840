#include "engine/render/RenderService.h"

namespace engine {

RenderService& RenderService::Get() { return Engine::Current().GetService<RenderService>(); }

const ITextMeasurer& RenderService::TextMeasurer() const {
    if (backend_) return backend_->TextMeasurer();
    return fallback_;
}

void RenderService::SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

namespace Screen {
int Width() { return RenderService::Get().ScreenWidth(); }
int Height() { return RenderService::Get().ScreenHeight(); }
}  // namespace Screen

}  // namespace engine
