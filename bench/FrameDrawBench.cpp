// A drawn play frame of the largest generated level while a figure is carried over
// the board (each frame the pointer moves a few pixels on), next to a bare SDL
// program drawing the same number of sprites of the same sizes with the same images
// on the same kind of software renderer. The two run in one process, so their ratio
// holds on a busy machine. The game's frame is drawn whole, or only where it
// differs from the last (damage: the software renderer's surface keeps its pixels).
//
// QUILTOR_FRAME_DUMP=PREFIX writes each size's frame as RGB24 pixels, top row first,
// to PREFIX-WIDTH[-blits].rgb, and as a picture beside it (.png).
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/Level.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "view/AbstractGameView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Vantor::Quiltor;

const std::filesystem::path Assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";

// The generated level among the first thousand with the most cells.
int LargestLevelId() {
    int best = 1;
    int area = 0;
    for (int index = 0; index < 1027; ++index) {
        Level level;
        level.BuildRandom(index);
        if (level.SizeX * level.SizeY > area) {
            area = level.SizeX * level.SizeY;
            best = index + 1;
        }
    }
    return best;
}

struct CarryScene {
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    Engine::Application app;
    Engine::HeadlessHost host;

    CarryScene(int width, int height) : host(app, width, height) {
        RegisterGameScene(app, GameSceneContext{levels, &prefs, Assets});
        app.GetSceneManager().RegisterScene("Map", [](Engine::Scene&) {});
        LevelsList::CurrentLevelId = LargestLevelId();
        app.GetSceneManager().LoadScene(GameSceneName);
        host.Step();
        auto* parts = app.GetSceneManager().FindComponent<GameSceneParts>();
        // Press the first slot, lift the figure out and hold it over the board's middle;
        // the button stays held for the frames measured.
        const Engine::Vector2 from = parts->View()->FigureHandleZone(0)->ScreenRect().Center();
        const Engine::Vector2 lifted = from + Engine::Vector2{0.0f, 70.0f};
        const Engine::Vector2 to{width * 0.5f, height * 0.6f};
        Engine::Input& input = app.GetInput();
        input.SetMousePosition(from);
        input.PressMouseButton(0);
        host.Step();
        for (int k = 0; k <= 10; ++k) {
            input.SetMousePosition(lifted + (to - lifted) * (static_cast<float>(k) / 10.0f));
            host.Step();
        }
        host.RunFrames(4);
        LevelsList::CurrentLevelId = 1;
        carried = to;
    }
    // The next frame of the drag: the pointer a few pixels on, sweeping to and fro
    // across the board's middle.
    void NextDragFrame() {
        const float step = static_cast<float>(host.Width()) / 270.0f;
        sweep += step * direction;
        if (std::abs(sweep) > host.Width() * 0.25f)
            direction = -direction;
        app.GetInput().SetMousePosition(carried + Engine::Vector2{sweep, 0.0f});
        host.Step();
    }
    Engine::Vector2 carried;
    float sweep = 0.0f;
    float direction = 1.0f;
    Engine::Scene& Scene() { return *app.GetSceneManager().ActiveScene(); }
};

void DumpOnce(Engine::GraphicsDevice& device, int width, int height, bool blits) {
    const char* path = std::getenv("QUILTOR_FRAME_DUMP");
    if (path == nullptr)
        return;
    const auto rows = device.ReadPixelsRgb24(0, 0, width, height);
    const std::string name =
        std::string(path) + "-" + std::to_string(width) + (blits ? "-blits" : "");
    std::ofstream out(name + ".rgb", std::ios::binary);
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = height - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(rows.data() + y * row),
                  static_cast<std::streamsize>(row));
    device.SavePng(name + ".png");
}

void BM_CarryFrameDrawn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    CarryScene scene(width, height);
    Engine::GraphicsDevice& device = scene.host.Device();
    device.SetRectangleBlits(state.range(2) != 0);
    device.SetDamageDrawing(state.range(3) != 0);
    double redrawn = 0.0;
    for (auto _ : state) {
        scene.NextDragFrame();
        benchmark::DoNotOptimize(scene.host.PixelAt(10, 10));
        redrawn += static_cast<double>(device.LastRedrawnPixels());
    }
    // The share of the screen drawn anew, on average.
    state.counters["redrawn"] =
        redrawn / static_cast<double>(state.iterations()) / (static_cast<double>(width) * height);
    DumpOnce(device, width, height, state.range(2) != 0);
}
// Third argument: upright quads as rectangle blits (the window's way) or as triangles;
// fourth: only the damage drawn, or every frame whole.
BENCHMARK(BM_CarryFrameDrawn)
    ->ArgNames({"w", "h", "blits", "damage"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
            for (const int blits : {0, 1})
                for (const int damage : {0, 1})
                    b->Args({w, h, blits, damage});
    })
    ->Unit(benchmark::kMillisecond);

// One sprite of the reference: an image drawn into a box, turned about its middle.
struct Piece {
    std::string image;
    SDL_FRect box;
    double angle;
    SDL_Color color;
};

SDL_Color Bytes(Engine::Color c) {
    const auto b = Engine::GraphicsDevice::ToBytes(c);
    return {b[0], b[1], b[2], b[3]};
}

// What the frame draws, as boxes in SDL's pixels: the sprites through the camera,
// then one box per image and label of the interface that is drawn.
std::vector<Piece> PiecesOf(CarryScene& scene, int height) {
    std::vector<Piece> pieces;
    const Engine::Camera& camera = *Engine::Camera::MainOf(scene.Scene());
    for (Engine::SpriteRenderer* sprite : Engine::SpritesInDrawOrder(scene.Scene())) {
        const Engine::Rect b = Engine::ShapeBounds(sprite->Shape());
        const Engine::Node& node = sprite->GetNode();
        const auto at = [&](float x, float y) {
            return camera.WorldToScreenPoint(node.TransformPoint({x, y, 0})).XY();
        };
        const Engine::Vector2 p0 = at(b.x, b.y);
        const Engine::Vector2 p1 = at(b.x, b.y + b.height);
        const Engine::Vector2 p3 = at(b.x + b.width, b.y);
        const float w = Engine::Vector2::Distance(p0, p3);
        const float h = Engine::Vector2::Distance(p0, p1);
        const Engine::Vector2 mid = (p1 + p3) * 0.5f;
        const double angle = -std::atan2(p3.y - p0.y, p3.x - p0.x) * 180.0 / M_PI;
        const char* image = sprite->Shape() == Engine::SpriteShape::Hexagon    ? "Hexagon"
                            : sprite->Shape() == Engine::SpriteShape::Triangle ? "Triangle"
                                                                               : "Square";
        pieces.push_back({image, SDL_FRect{mid.x - w / 2, height - mid.y - h / 2, w, h}, angle,
                          Bytes(sprite->GetColor())});
    }
    const auto box = [&](const Engine::RectTransform& rt) {
        const Engine::Rect r = rt.ScreenRect();
        return SDL_FRect{r.x, height - r.y - r.height, r.width, r.height};
    };
    for (Engine::Canvas* canvas : Engine::RootCanvasesInDrawOrder(scene.Scene()))
        Engine::WalkCanvas(*canvas, [&](Engine::Node& node) {
            const auto* rt = node.GetComponent<Engine::RectTransform>();
            if (rt == nullptr)
                return;
            if (const auto* image = node.GetComponent<Engine::Image>();
                image && image->Enabled() && image->GetColor().a > 0.0f)
                pieces.push_back({"RoundedRect", box(*rt), 0.0, Bytes(image->GetColor())});
            if (const auto* text = node.GetComponent<Engine::Text>();
                text && text->Enabled() && !text->GetText().empty())
                pieces.push_back({"Circle", box(*rt), 0.0, Bytes(text->GetColor())});
        });
    return pieces;
}

// The images of one name, halved down to 8 pixels as the game keeps them.
struct Levels {
    std::string name;
    std::vector<std::pair<int, SDL_Texture*>> byWidth;
    SDL_Texture* For(float width) const {
        SDL_Texture* pick = byWidth.front().second;
        for (const auto& [w, t] : byWidth)
            if (static_cast<float>(w) >= width)
                pick = t;
        return pick;
    }
};

Levels LoadLevels(SDL_Renderer* renderer, const std::string& name) {
    Levels levels{name, {}};
    SDL_Surface* loaded = IMG_Load((Assets / "Sprites" / (name + ".png")).string().c_str());
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    while (image != nullptr) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, image);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        levels.byWidth.emplace_back(image->w, t);
        SDL_Surface* half = nullptr;
        if (image->w > 8 && image->h > 8) {
            half = SDL_CreateRGBSurfaceWithFormat(0, image->w / 2, image->h / 2, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
            SDL_SoftStretchLinear(image, nullptr, half, nullptr);
        }
        SDL_FreeSurface(image);
        image = half;
    }
    return levels;
}

// The bare program: its own surface, software renderer and textures, one
// SDL_RenderCopyF per sprite (SDL_RenderCopyExF for a turned one), read back
// like the game's frame.
void BM_ReferenceFrameDrawn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<Piece> pieces;
    {
        CarryScene scene(width, height);
        pieces = PiecesOf(scene, height);
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<Levels> images;
    const auto levelsOf = [&](const std::string& name) -> const Levels& {
        for (const Levels& l : images)
            if (l.name == name)
                return l;
        images.push_back(LoadLevels(renderer, name));
        return images.back();
    };
    std::vector<SDL_Texture*> textures;
    for (const Piece& piece : pieces)
        textures.push_back(levelsOf(piece.image).For(piece.box.w));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
        SDL_RenderClear(renderer);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            SDL_Texture* t = textures[i];
            SDL_SetTextureColorMod(t, piece.color.r, piece.color.g, piece.color.b);
            SDL_SetTextureAlphaMod(t, piece.color.a);
            if (std::abs(piece.angle) < 0.01)
                SDL_RenderCopyF(renderer, t, nullptr, &piece.box);
            else
                SDL_RenderCopyExF(renderer, t, nullptr, &piece.box, piece.angle, nullptr,
                                  SDL_FLIP_NONE);
        }
        std::uint8_t pixel[4];
        const SDL_Rect one{10, height - 11, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB24, pixel, 3);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["sprites"] = static_cast<double>(pieces.size());
    for (const Levels& l : images)
        for (const auto& [w, t] : l.byWidth)
            SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ReferenceFrameDrawn)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

} // namespace
