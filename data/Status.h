#pragma once
// The four figures every unit record and battle entity carries. A Status is shared by reference;
// derived values are always new objects.
#include <cstdint>
#include <memory>
#include <string>

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

class Status {
public:
    Status() = default;
    // Attack, defence, hit points, speed: every caller passes them in this order.
    Status(int64_t atk, int64_t def, int64_t hp, int32_t spd) : hp(hp), atk(atk), def(def), speed(spd) {}

    int64_t Hp() const { return hp; }
    int64_t Atk() const { return atk; }
    int64_t Def() const { return def; }
    int32_t Speed() const { return speed; }
    void SetHp(int64_t v) { hp = v; }
    void SetAtk(int64_t v) { atk = v; }
    void SetDef(int64_t v) { def = v; }
    void SetSpeed(int32_t v) { speed = v; }

    // "Hp: 120, Atk: 15, Def: 4, Speed: 3"
    std::string ToString() const;

    int64_t hp = 0;
    int64_t atk = 0;
    int64_t def = 0;
    int32_t speed = 0;
};

using StatusPtr = std::shared_ptr<Status>;

void ReadFields(engine::json::FieldSource& f, Status& s);

}  // namespace Pellmora
