/*
 * Small builders that hang user interface nodes under a parent, and a star image painted in code.
 * Panel turns a Box into a child with a RectTransform; Label and TextButton start from it, and
 * TextButton adds a Fill and a Label of its own. The star is sampled into a texture's alpha
 * channel and kept by size, so later requests share the same object.
 */
#include "scenes/UiKit.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace Vantor::Quiltor::Ui {

Engine::Node& Panel(Engine::Node& parent, const std::string& name, const Box& box) {
    Engine::Node& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(box.anchorMin, box.anchorMax);
    rect.SetPivot(box.pivot);
    rect.SetSizeDelta(box.size);
    rect.SetAnchoredPosition(box.position);
    return node;
}

// Adds its image to the node it is given and creates no child, so it is used on a node that Panel
// has already placed.
Engine::Image& Fill(Engine::Node& node, Engine::Color color, float cornerRadius) {
    auto& image = node.AddComponent<Engine::Image>(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Engine::Text& Label(Engine::Node& parent, const std::string& name, const std::string& text,
                    float fontSize, Engine::Color color, const Box& box) {
    Engine::Node& node = Panel(parent, name, box);
    auto& label = node.AddComponent<Engine::Text>(text, fontSize);
    label.SetColor(color);
    return label;
}

Engine::Button& TextButton(Engine::Node& parent, const std::string& name, const std::string& label,
                           const Box& box, Engine::Color face, Engine::Color ink,
                           std::function<void()> onClick, float fontSize) {
    Engine::Node& node = Panel(parent, name, box);
    // Half the shorter side rounds the ends fully: a button of 620 x 140 gets a radius of 70.
    Fill(node, face, std::min(box.size.x, box.size.y) * 0.5f);
    auto& button = node.AddComponent<Engine::Button>();
    // Callers may add further listeners to the returned button, as the settings panel does after
    // passing an empty one here.
    button.AddListener(std::move(onClick));
    Label(node, "Label", label, fontSize, ink,
          Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}});
    return button;
}

namespace {

std::shared_ptr<Engine::Texture2D> PaintStar(int size) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32);
    // Star polygon: outer radius 0.48, inner 0.2, one point up; 4 x 4 samples a pixel.
    constexpr int points = 5;
    constexpr float outer = 0.48f, inner = 0.2f;
    float vx[2 * points], vy[2 * points];
    for (int i = 0; i < 2 * points; ++i) {
        // Corners start straight up at 90 degrees and advance by 36, alternating between the outer
        // and inner radius: corner 0 is at (0.5, 0.98), corner 1 lies at 126 degrees on the inner
        // circle.
        const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / points);
        const float r = (i % 2 == 0) ? outer : inner;
        vx[i] = 0.5f + r * std::cos(angle);
        vy[i] = 0.5f + r * std::sin(angle);
    }
    constexpr int samples = 4;
    // Even-odd rule along each row of samples: an edge that spans the row's y
    // flips inside to outside where it crosses; the crossings are worked out once
    // a row instead of once a sample, with the same arithmetic.
    std::vector<float> crossings;
    // Samples inside the star for each pixel of the current row, from 0 to 16.
    std::vector<int> hits(static_cast<std::size_t>(size));
    for (int py = 0; py < size; ++py) {
        std::fill(hits.begin(), hits.end(), 0);
        for (int sy = 0; sy < samples; ++sy) {
            const float y = (py + (sy + 0.5f) / samples) / size;
            crossings.clear();
            // j trails i by one and starts at the last corner, so the closing edge is included. An
            // edge passes the test only when its ends lie on different sides of y, which skips
            // level edges and keeps the divisor from being zero.
            for (int i = 0, j = 2 * points - 1; i < 2 * points; j = i++)
                if ((vy[i] > y) != (vy[j] > y))
                    crossings.push_back((vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i]);
            for (int px = 0; px < size; ++px)
                for (int sx = 0; sx < samples; ++sx) {
                    const float x = (px + (sx + 0.5f) / samples) / size;
                    bool in = false;
                    // An odd number of crossings to the right means inside. With crossings at 0.4
                    // and 0.6, x = 0.5 flips once and is in, while x = 0.3 flips twice and is out.
                    for (const float crossing : crossings)
                        if (x < crossing)
                            in = !in;
                    hits[static_cast<std::size_t>(px)] += in ? 1 : 0;
                }
        }
        for (int px = 0; px < size; ++px) {
            // 8 hits of 16 give an alpha of 0.5. The colour stays white even at the edge, so only
            // the alpha softens the outline.
            const float coverage =
                static_cast<float>(hits[static_cast<std::size_t>(px)]) / (samples * samples);
            texture->SetPixel(px, py, {1.0f, 1.0f, 1.0f, coverage});
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

std::shared_ptr<Engine::Texture2D> StarTexture(int size) {
    // Painted once a size: every map and play scene built asks for its stars.
    static std::map<int, std::shared_ptr<Engine::Texture2D>> painted;
    // The first request for a size inserts a null entry, which is filled through this reference.
    // The map keeps its own share, so a texture outlives the scenes that used it.
    auto& star = painted[size];
    if (!star)
        star = PaintStar(size);
    return star;
}

} // namespace Vantor::Quiltor::Ui
