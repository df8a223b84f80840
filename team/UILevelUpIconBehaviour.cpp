/*
 * Switches the badge picture's object on and off. Each call binds first, because a copied badge
 * may be used before its Awake has pointed the reference at its own picture.
 */
#include "team/UILevelUpIconBehaviour.h"

#include "engine/core/Object.h"

namespace Pellmora::Team {

void UILevelUpIconBehaviour::Show() {
    Bind();
    if (auto* icon = Icon.Get()) icon->GetObject().SetActive(true);
}

void UILevelUpIconBehaviour::Hide() {
    Bind();
    if (auto* icon = Icon.Get()) icon->GetObject().SetActive(false);
}

void UILevelUpIconBehaviour::SetActive(bool isActive) {
    if (isActive) Show(); else Hide();
}

bool UILevelUpIconBehaviour::ActiveSelf() {
    Bind();
    auto* icon = Icon.Get();
    return icon && icon->GetObject().ActiveSelf();
}

}  // namespace Pellmora::Team
