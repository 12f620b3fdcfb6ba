// A small scene for trying the web host and the renderer in a browser without the game: a row of
// coloured shapes, a label and a button; touches tint the shapes and count on the label.
// Built by hand with em++ (see web/demo/build.sh); not part of the game.

#include <cstdlib>
#include <string>

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/backend/HostEvents.h"
#include "platform/backend/Run.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

int main(int argc, char** argv) {
    // Outlives main on the web (the browser keeps running frames); never destroyed, as a static World
    // would be torn down after the engine's own statics.
    static World& world = *new World();
    world.Scenes().CreateScene("Demo");
    static Material materials[4];
    const Color colors[4] = {{1, 0.3f, 0.3f}, {0.3f, 0.8f, 0.3f}, {0.3f, 0.5f, 1}, {0.95f, 0.95f, 1}};
    for (int i = 0; i < 4; ++i)
        materials[i].color = colors[i];
    materials[3].mainTexture = "Arrows";
    auto model = [](const char* mesh, Material& m, glm::vec3 p, glm::vec3 s) {
        GameObject* o = world.CreateObject(mesh);
        o->GetTransform()->SetPosition(p);
        o->GetTransform()->SetLocalScale(s);
        o->AddComponent<MeshFilter>()->mesh = mesh;
        o->AddComponent<Renderer>()->materials.emplace_back(&m);
        return o;
    };
    model("Plane", materials[3], {0, 0, -20}, {0.8f, 1, 5});
    for (int i = 0; i < 60; ++i)
        model(i % 3 == 0   ? "Cube"
              : i % 3 == 1 ? "Sphere"
                           : "Capsule",
              materials[i % 3], {(i % 5) - 2.0f, 0.5f, -3.0f * (i / 5)}, glm::vec3(0.7f));
    world.CreateObject("Bend")->AddComponent<WorldBend>()->curvatureY = 0.003f;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 5, 8});
    cam->GetTransform()->LookAt({0, 0, -10});
    cam->AddComponent<Camera>();

    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* title = world.CreateObject("Title", canvas->GetTransform());
    auto* titleRect = title->AddComponent<RectTransform>();
    titleRect->anchorMin = titleRect->anchorMax = {0.5f, 1.0f};
    titleRect->anchoredPosition = {0, -150};
    titleRect->sizeDelta = {1000, 120};
    static TextLabel* label = title->AddComponent<TextLabel>();
    label->text = "Touches: 0";
    label->fontSize = 90;
    label->bold = true;
    GameObject* buttonObject = world.CreateObject("Button", canvas->GetTransform());
    auto* buttonRect = buttonObject->AddComponent<RectTransform>();
    buttonRect->anchorMin = buttonRect->anchorMax = {0.5f, 0.0f};
    buttonRect->anchoredPosition = {0, 250};
    buttonRect->sizeDelta = {600, 180};
    auto* image = buttonObject->AddComponent<Image>();
    image->color = {1.0f, 0.75f, 0.1f, 1};
    image->cornerRadius = 60;
    auto* button = buttonObject->AddComponent<Button>();
    GameObject* caption = world.CreateObject("Caption", buttonObject->GetTransform());
    caption->AddComponent<RectTransform>()->Stretch();
    auto* captionLabel = caption->AddComponent<TextLabel>();
    captionLabel->text = "TAP";
    captionLabel->fontSize = 80;
    captionLabel->bold = true;
    static int touches = 0, clicks = 0;
    button->onClick.Connect([] { ++clicks; });
    HostEvents::Pointer().Connect([](const PointerEvent& e) {
        if (e.phase != PointerPhase::Began) return;
        ++touches;
        label->text = "Touches: " + std::to_string(touches) + "  Taps: " + std::to_string(clicks);
        for (Material& m : materials)
            m.color = {m.color.g, m.color.b, m.color.r, 1};
    });
    RunOptions options;
    if (argc > 1) options.frames = std::atoi(argv[1]);  // natively: stop after that many frames
    if (argc > 2) return RunHeadlessScreenshot(world, options.frames.value_or(1), argv[2], 540, 960);
    return RunWindowed(world, options);
}
