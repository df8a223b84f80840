#pragma once
// A result screen of the boss battle: shown with its appear animation, after which the
// completion runs; hidden at once.
#include <functional>

namespace Pellmora::Boss::Presentation {

class IUIView {
public:
    virtual ~IUIView() = default;
    virtual void Show(std::function<void()> completion) = 0;
    virtual void Hide() = 0;
};

}  // namespace Pellmora::Boss::Presentation
