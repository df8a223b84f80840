#pragma once
// The opening movie scene: four illustrated story cards, each with its caption, shown in turn on
// a timeline, with a fade between them.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Pellmora {

inline constexpr double OpeningMovieCardSeconds = 2.5;
inline constexpr int OpeningMovieCardCount = 4;

void BuildOpeningMovieScene(engine::Scene& scene);
// Registers the scene under SceneID::OpeningMovie's name.
void RegisterOpeningMovieScene(engine::Engine& engine);

}  // namespace Pellmora
