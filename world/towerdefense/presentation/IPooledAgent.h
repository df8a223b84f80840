#pragma once
// The two hooks of a pooled battle agent: taken out of its pool (after its object was
// activated) and going back (before its object is deactivated). Agents reset themselves here,
// since copies are reused wave after wave and never destroyed in play.
namespace Pellmora::World::TowerDefense::Presentation {

class IPooledAgent {
public:
    virtual ~IPooledAgent() = default;
    virtual void OnBeforeRent() = 0;
    virtual void OnBeforeReturn() = 0;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
