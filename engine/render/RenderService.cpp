#include "engine/render/RenderService.h"

#include "engine/input/Input.h"

namespace engine {

RenderService& RenderService::Get() { return Engine::Current().GetService<RenderService>(); }

const ITextMeasurer& RenderService::TextMeasurer() const {
    if (backend_) return backend_->TextMeasurer();
    return fallback_;
}

int RenderService::ScreenWidth() const { return Screen::Width(); }
int RenderService::ScreenHeight() const { return Screen::Height(); }

}  // namespace engine
