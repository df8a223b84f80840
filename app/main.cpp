#include "engine/log/Log.h"

int main() {
    engine::log::Info("Pellmora");
    return 0;
}
