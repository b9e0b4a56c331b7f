// Update and draw of a 2,000-node and an 8,000-node layout (sprites and texts, some nested three
// deep) into an 800 x 600 image canvas, against blitting the same pictures at the same places with BlitImage
// in a plain loop, measured in the same run, in two cases:
// - still: nothing moves (the cost of walking and drawing the tree);
// - moving: a fifth of the nodes move and fade every frame (tasks on 80 of the 400 groups) and
//   the first sprite of each of those groups turns; the plain loop works out the same positions,
//   alphas and angles with the same arithmetic and draws the same pre-rotated pictures.
// Both sides run in alternating batches, the median batch of each kept; one frame of each is then
// drawn on a cleared picture and compared pixel for pixel. Each case runs twice: on storage as the
// earlier cases left it, and on recycled storage (the same scene made and deleted just before).
// Targets: at most 1.2x at 2,000 nodes and 1.35x at 8,000, still and moving; the scene updated and
// drawn twice a frame reads 2.1-2.6 against them.
#include "Framework/ParallelTask.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Blitter.h"
#include "Graphics/Drawing.h"
#include "Graphics/ImageCanvas.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/SceneTestSupport.h"

#include "BenchTiming.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

int Groups = 400;  // five nodes each
constexpr float Step = 0.02f;
// The moving groups' tasks: long enough never to end during the run.
constexpr float Seconds = 100.0f, MoveX = 80.0f, MoveY = 40.0f, EndAlpha = 0.3f, EndAngle = 3.0f;

bool Moves(int group)
{
    return group % 5 == 0;
}

// Each group: a grouping node holding a sprite, a text and a nested group with a sprite. The
// sprites of moving groups use a picture with 64 pre-rotated copies and turn about their centres.
std::string BenchLayout(bool moving)
{
    std::string text = "<resources>"
                       "<image name='A' src='solid_E02020_24x24'/><image name='B' src='hollow_20C040_32x16'/>"
                       "<image name='R' src='solid_2040E0_24x24' rotations='64'/>"
                       "<blockfont name='Mono'/><scenelayout name='Bench'><scenenode width='800' height='600'>";
    for (int i = 0; i < Groups; ++i)
    {
        const int x = (i * 37) % 740, y = (i * 53) % 560;
        text += "<scenenode x='" + std::to_string(x) + "' y='" + std::to_string(y) + "'>";
        text += moving && Moves(i) ? "<staticspritenode src='R' rotateHAlign='center' rotateVAlign='middle'/>"
                                   : "<staticspritenode src='A'/>";
        text += "<textspritenode font='Mono' text='Sample' y='26'/>";
        text += "<scenenode x='20' y='4'><staticspritenode src='B' x='2'/></scenenode>";
        text += "</scenenode>";
    }
    return text + "</scenenode></scenelayout></resources>";
}

// One picture of the plain loop: at a fixed place, or relative to a moving group.
struct Blit
{
    Image* image;
    float x, y;  // world position, or the offset from the group's position
    int group;  // index into the moving groups, -1 for a still picture
    bool glyph;
    bool turns;  // drawn rotated about its centre
};

struct MovingGroup
{
    float fromX, fromY;
};

float Lerp(float from, float to, float elapsed)
{
    const float e = elapsed > Seconds ? Seconds : elapsed;
    return from + (to - from) * (e / Seconds);
}

// The pictures the tree draws, at the places it draws them (offsets within a moving group).
void Collect(SceneNode* node, std::vector<Blit>& out, Image* glyphSheet, int group, float baseX, float baseY)
{
    const Rect<float>& r = node->GetWorldBounds();
    if (auto* sprite = dynamic_cast<StaticSpriteNode*>(node))
        out.push_back({static_cast<Image*>(sprite->GetImage()), r.x - baseX, r.y - baseY, group, false,
                       static_cast<Image*>(sprite->GetImage())->GetRotationCache() != nullptr});
    else if (auto* text = dynamic_cast<TextSpriteNode*>(node))
        for (size_t i = 0; i < text->GetText().size(); ++i)
            out.push_back({glyphSheet, r.x - baseX + 5.0f * float(i), r.y - baseY, group, true, false});
    for (SceneNode* child : node->GetChildren())
        Collect(child, out, glyphSheet, group, baseX, baseY);
}

struct Outcome
{
    double scene, loop, ratio;
    bool samePixels;
    int nodes;
    size_t pictures;
};

// Instantiates the layout loaded as "Bench" under the mode's root, updates it once and starts the
// moving groups' tasks; seen gets each group, and whether it moves, before its tasks start.
SceneNode* Populate(SceneTest::SceneEnvironment& env, bool moving,
                    const std::function<void(SceneNode* group, bool moves)>& seen)
{
    SceneNode* tree = InstantiateInMode(ResourceHandle<SceneLayout>("Bench").Get(), env.mode, env.mode->GetRootNode());
    env.mode->Update(0.0f);
    int index = 0;
    for (SceneNode* group : tree->GetChildren())
    {
        const bool moves = moving && Moves(index++);
        seen(group, moves);
        if (!moves)
            continue;
        const Vector2<float> to = group->GetPosition() + Vector2<float>(MoveX, MoveY);
        group->AddTask(
            new ParallelTask(false, new NodeLocationTask(to, Seconds), new NodeAlphaTask(EndAlpha, Seconds)));
        group->GetChildren().front()->AddTask(new NodeOrientationTask(Angle(EndAngle), Seconds));
    }
    return tree;
}

// Recycled: the scene is made on the storage of the same scene made and deleted just before.
Outcome Run(bool moving, bool recycled)
{
    if (recycled)
    {
        SceneTest::SceneEnvironment thrown;
        SceneTest::LoadResources(BenchLayout(moving), L"Bench");
        Populate(thrown, moving, [](SceneNode*, bool) {});
    }
    SceneTest::SceneEnvironment env;
    SceneTest::LoadResources(BenchLayout(moving), L"Bench");

    Image target(800, 600);
    Graphics::cImageCanvas canvas(&target);
    Graphics::PushDrawContext(Graphics::DrawContext{&canvas, Graphics::DrawSettings()});

    Font* font = ResourceHandle<Font>("Mono").Get();
    Glyph glyph;
    font->GetGlyph('S', glyph);
    std::vector<Blit> blits;
    std::vector<MovingGroup> movingGroups;
    SceneNode* tree = Populate(env, moving, [&](SceneNode* group, bool moves) {
        const Rect<float>& r = group->GetWorldBounds();
        if (moves)
        {
            Collect(group, blits, glyph.sheet, int(movingGroups.size()), r.x, r.y);
            movingGroups.push_back({r.x, r.y});
        }
        else
            Collect(group, blits, glyph.sheet, -1, 0.0f, 0.0f);
    });
    int nodes = 0;
    std::function<void(SceneNode*)> count = [&](SceneNode* n) {
        ++nodes;
        for (SceneNode* c : n->GetChildren())
            count(c);
    };
    count(tree);

    const Graphics::BlitTarget blitTarget{target.GetPixels(), target.GetWidth(), target.GetHeight()};
    Graphics::DrawSettings plain;
    plain.flags |= Graphics::DrawAlphaBlending;
    Graphics::DrawSettings glyphPlain = plain;
    glyphPlain.SetSourceRect(glyph.rect);

    // Time run by the tasks (they start at their first update) and by the loop's own clock.
    float sceneElapsed = 0.0f, loopElapsed = 0.0f;
    auto sceneFrame = [&] {
        env.mode->Update(Step);
        sceneElapsed += Step;
        env.mode->Draw();
    };
    std::vector<float> groupX(movingGroups.size()), groupY(movingGroups.size());
    auto drawLoop = [&](float elapsed) {
        const float alpha = Lerp(1.0f, EndAlpha, elapsed);
        const Angle angle(Lerp(0.0f, EndAngle, elapsed));
        for (size_t g = 0; g < movingGroups.size(); ++g)
        {
            groupX[g] = Lerp(movingGroups[g].fromX, movingGroups[g].fromX + MoveX, elapsed);
            groupY[g] = Lerp(movingGroups[g].fromY, movingGroups[g].fromY + MoveY, elapsed);
        }
        Graphics::DrawSettings faded = plain, glyphFaded = glyphPlain;
        faded.imageColor.a = alpha;
        glyphFaded.imageColor.a = alpha;
        for (const Blit& b : blits)
        {
            if (b.group < 0)
            {
                Graphics::BlitImage(b.image, int(b.x), int(b.y), blitTarget, b.glyph ? glyphPlain : plain);
                continue;
            }
            const float x = groupX[size_t(b.group)] + b.x, y = groupY[size_t(b.group)] + b.y;
            if (b.turns)
            {
                const Image* turned = b.image->GetRotated(angle);
                const float cx = x + float(b.image->GetWidth()) / 2, cy = y + float(b.image->GetHeight()) / 2;
                Graphics::BlitImage(turned, int(cx - float(turned->GetWidth()) * 0.5f),
                                    int(cy - float(turned->GetHeight()) * 0.5f), blitTarget, faded);
            }
            else
                Graphics::BlitImage(b.image, int(x), int(y), blitTarget, b.glyph ? glyphFaded : faded);
        }
    };
    auto loopFrame = [&] {
        loopElapsed += Step;
        drawLoop(loopElapsed);
    };
    const auto [loop, scene, ratio] = BenchTiming::MeasurePair(loopFrame, sceneFrame, 10, 31);

    // Like with like: one frame of each at the same moment, drawn on a cleared picture.
    auto frame = [&](const std::function<void()>& draw) {
        std::fill(target.GetPixels(), target.GetPixels() + size_t(target.GetWidth()) * target.GetHeight(), 0xFF000000u);
        draw();
        return std::vector<uint32_t>(target.GetPixels(),
                                     target.GetPixels() + size_t(target.GetWidth()) * target.GetHeight());
    };
    const bool same = frame([&] { env.mode->Draw(); }) == frame([&] { drawLoop(sceneElapsed); });
    Graphics::PopDrawContext();
    return {scene, loop, ratio, same, nodes, blits.size()};
}

}

int main()
{
    std::printf("31 alternating batches of 10 frames; times are medians per side, ratios medians of adjacent pairs\n");
    for (const auto& [groups, target] : {std::pair{400, 1.2}, std::pair{1600, 1.35}})
        for (bool moving : {false, true})
            for (bool recycled : {false, true})
            {
                Groups = groups;
                const Outcome o = Run(moving, recycled);
                const std::string name = std::string(moving ? "moving" : "still") + ", " + std::to_string(o.nodes) +
                                         " nodes" + (recycled ? ", recycled storage" : "");
                std::printf("%s: pictures %zu; scene update+draw %.1f us, BlitImage loop %.1f us\n", name.c_str(),
                            o.pictures, o.scene, o.loop);
                BenchTiming::Report("scene vs BlitImage loop, " + std::to_string(o.nodes) + " nodes, " +
                                        (moving ? "a fifth moving" : "nothing moving") +
                                        (recycled ? ", recycled storage" : ""),
                                    o.ratio, false, target);
                BenchTiming::ReportCheck("scene, " + name + ": same pixels as the loop", o.samePixels);
            }
    return BenchTiming::ExitStatus();
}
