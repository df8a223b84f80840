/*
 * Builds a developers' scene that shows the art kit's models and icons page by page. Plain
 * functions describe the pages as lists of slots and labels; GalleryController turns the current
 * page into objects under a holder and draws its icons and texts in an overlay callback. Models
 * and row floors are in world units with y up, icons and fixed texts in screen pixels with y down
 * from the top. Turning a page replaces the holder, while the descriptions are made once and kept.
 */
#include "app/scenes/GalleryScene.h"

#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/HeroRig.h"
#include "art/Icons.h"
#include "art/Models.h"
#include "art/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"

namespace app {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec3;

// The stage camera shows 60 screen pixels per world unit, so layout below is in both.
constexpr float kPixelsPerUnit = 60;
// At 60 pixels per unit the stage is 9 units wide and 16 high, so x runs from -4.5 to 4.5.
constexpr float kScreenW = 540, kScreenH = 960;
constexpr float kLeft = -10000;  // a label's x: left aligned at the margin

struct ModelSlot {
    uint64_t id;     // 0: the wooden stick
    float x, y;      // world units; y is the floor of the row
    float scale = 1;
    uint64_t sword = 0;  // the hero holds this
    int face = -1;       // the hero shows this face
    float z = 0;         // depth on the battlefield page
};

struct Label {
    std::string text;
    float x, y;  // screen pixels from the top-left (centre of the text; x < 0: left aligned)
    float size = 15;
    Color color = Color::White();
    bool bold = false;
    bool world = false;  // x, y are a world point (a row's floor), placed through the camera
    float dy = 0;        // screen pixels below that point
};

struct IconSlot {
    std::string path;
    float x, y, size;  // screen pixels from the top-left
};

struct Page {
    std::string title;
    bool battlefield = false;  // seen through a battle-like perspective camera, on grass
    std::vector<ModelSlot> models;
    std::vector<Label> labels;
    std::vector<IconSlot> icons;
};

// Centres the ids on x = 0 and appends them to the page, so callers can find them again by index.
// The title sits titleLift pixels above the floor, through a negative dy. A titleLift of 0 asks
// for the default, which grows with the models: 90 pixels at scale 1.
void Row(Page& page, const std::string& title, float floorY, const std::vector<uint64_t>& ids, float scale, float spacing,
         bool labels, float titleLift = 0) {
    if (titleLift == 0) titleLift = 80 * scale + 10;
    // Eight ids at spacing 1.08 start at -3.78 and end at 3.78. The cast comes before the
    // subtraction, so an empty list causes no unsigned wrap-around.
    float x0 = -(float(ids.size()) - 1) * spacing / 2;
    if (!title.empty()) page.labels.push_back({title, kLeft, floorY, 16, Color::FromRgb(0xFFF3C4), true, true, -titleLift});
    for (size_t i = 0; i < ids.size(); ++i) {
        float x = x0 + i * spacing;
        page.models.push_back({ids[i], x, floorY, scale, 0});
        if (labels)
            page.labels.push_back({ids[i] ? std::to_string(ids[i]) : "WoodStick", x, floorY, 11, Color(1, 1, 1, 0.9f), false, true, 22});
    }
}

void IconRow(Page& page, const std::string& title, float top, const std::vector<std::string>& paths, float size) {
    page.labels.push_back({title, kLeft, top - 12, 14, Color::FromRgb(0xFFF3C4), true});
    (void)size;
    float gap = 4;
    // Eight icons of 58 pixels with gaps of 4 take 492, which leaves a margin of 24 on each side.
    float x0 = (kScreenW - paths.size() * size - (paths.size() - 1) * gap) / 2;
    for (size_t i = 0; i < paths.size(); ++i) page.icons.push_back({paths[i], x0 + i * (size + gap), top, size});
}

std::vector<uint64_t> IdsIn(uint64_t lo, uint64_t hi) {
    std::vector<uint64_t> out;
    for (uint64_t id : art::KnownModelIds())
        if (id >= lo && id <= hi) out.push_back(id);
    return out;
}

Page OverviewPage() {
    Page p;
    p.title = "Art kit: every kind";
    Row(p, "Hero, stick and one item of each slot", 5.4f, {100001, 0, 300004, 310003, 320004, 330005, 340004, 350005}, 1.0f, 1.08f, false, 100);
    p.models.front().sword = 300006;
    p.models.front().scale = 1.25f;
    // Has to run before the next Row call, as it enlarges everything on the page so far except the
    // hero at index 0.
    for (size_t i = 1; i < p.models.size(); ++i) p.models[i].scale = 1.5f;
    Row(p, "Minions", 3.5f, {200001, 200002, 200003, 200007, 200005, 200015, 200008, 200012}, 1.0f, 1.08f, false, 92);
    Row(p, "Attackers", 1.75f, {500001, 500002, 500004, 500005, 500006, 500007, 500010, 500011}, 0.95f, 1.08f, false, 80);
    Row(p, "Bosses", -0.55f, {500021, 500023, 500025, 500027, 500030}, 1.35f, 1.7f, false, 112);
    IconRow(p, "Resource icons", 608, {"Icon/1", "Icon/2", "Icon/3", "Icon/4", "Icon/5", "Icon/6", "Icon/7", "Icon/8"}, 58);
    IconRow(p, "Hero and minion icons, framed by rank", 692,
            {"Icon/100001", "Icon/200013", "Icon/200001", "Icon/200005", "Icon/200009", "Icon/200012", "Icon/200014", "Icon/200015"}, 58);
    IconRow(p, "Equipment and boss icons", 776,
            {"Icon/300006", "Icon/310002", "Icon/320003", "Icon/330004", "Icon/340005", "Icon/350001", "Icon/500007", "Icon/500028"}, 58);
    IconRow(p, "Rank frames, hero frame, slot badges", 860,
            {"Icon/Frame1", "Icon/Frame2", "Icon/Frame3", "Icon/Frame4", "Icon/Frame5", "Icon/HeroFrame", "Icon/Slot0", "Icon/Slot3"}, 58);
    return p;
}

// Every id of a range in rows of `perRow`.
Page GridPage(const std::string& title, const std::vector<uint64_t>& ids, int perRow, float scale, float top, float rowHeight) {
    Page p;
    p.title = title;
    for (size_t start = 0, row = 0; start < ids.size(); start += perRow, ++row) {
        // The last row may be short: 12 ids at 5 per row give 5, 5 and 2, and Row centres the 2.
        // The min keeps the end iterator inside the list.
        std::vector<uint64_t> slice(ids.begin() + start, ids.begin() + std::min(ids.size(), start + perRow));
        // The spacing shrinks as perRow grows, so a full row stays on the stage: at 5 per row it
        // is 1.52, and the outer models stand 3.04 from the middle.
        Row(p, "", top - row * rowHeight, slice, scale, 7.6f / perRow, true);
    }
    return p;
}

Page HeroPage() {
    Page p;
    p.title = "Hero: faces and swords";
    Row(p, "Faces 0 to 3 (calm, fierce, hurt, joyful)", 3.2f, {100001, 100001, 100001, 100001}, 2.2f, 2.0f, false, 200);
    for (int i = 0; i < 4; ++i) {
        p.models[i].face = i;
        // Sword 0 stands for the stick, which face 0 holds; faces 1 to 3 hold 300002 to 300004.
        p.models[i].sword = i == 0 ? 0 : 300001 + i;
    }
    Row(p, "With each sword, and none (the wooden stick)", -1.6f, {100001, 100001, 100001, 100001, 100001, 100001, 100001}, 1.2f, 1.12f, false, 140);
    // This row's models begin at index 4, after the four faces. They get the stick and then 300001
    // to 300006.
    for (int i = 0; i < 7; ++i) p.models[4 + i].sword = i == 0 ? 0 : 300000 + i;
    return p;
}

Page IconPage() {
    Page p;
    p.title = "Every icon";
    std::vector<std::string> all;
    for (int i = 1; i <= 8; ++i) all.push_back("Icon/" + std::to_string(i));
    for (uint64_t id : art::KnownModelIds()) all.push_back("Icon/" + std::to_string(id));
    for (int r = 1; r <= 5; ++r) all.push_back("Icon/Frame" + std::to_string(r));
    all.push_back("Icon/HeroFrame");
    for (int s = 0; s <= 5; ++s) all.push_back("Icon/Slot" + std::to_string(s));
    const int perRow = 10;
    const float size = 48;
    for (size_t i = 0; i < all.size(); ++i) {
        int row = int(i / perRow), col = int(i % perRow);
        // Ten columns of 52 pixels run from 12 to 528, and the first row starts at 80 to clear the
        // title bar, which is 56 high.
        p.icons.push_back({all[i], 12 + col * (size + 4), 80 + row * (size + 4), size});
    }
    return p;
}

// Units at the size a phone shows them in battle (their far, cheaper meshes).
Page BattlefieldPage() {
    Page p;
    p.title = "At battle distance";
    p.battlefield = true;
    const uint64_t ids[] = {100001, 200001, 200002, 200003, 200004, 200005, 200006, 200007, 200008, 200009,
                            200010, 200011, 200012, 200013, 200014, 200015, 500001, 500002, 500003, 500004,
                            500005, 500006, 500007, 500008, 500009, 500010, 500011, 500021, 500023, 500030};
    // The 30 must equal the number of ids above. Five columns and six rows cover x from -2.5 to
    // 2.5 and z from -3.5 to 3.5; i / 5 is an integer division that picks the row.
    for (int i = 0; i < 30; ++i) {
        float x = -2.5f + (i % 5) * 1.25f, z = -3.5f + (i / 5) * 1.4f;
        ModelSlot m{ids[i], x, 0, ids[i] >= 500021 ? 1.3f : 1.f, ids[i] == 100001 ? 300004u : 0u};
        m.z = z;
        p.models.push_back(m);
    }
    return p;
}

// The order here sets the page numbers, counted from 0. OverviewPage has to stay first, because
// DrawOverlay puts the shade behind its icon rows on page 0.
std::vector<Page> Pages() {
    std::vector<Page> pages;
    pages.push_back(OverviewPage());
    pages.push_back(HeroPage());
    pages.push_back(GridPage("Minions", IdsIn(200000, 299999), 5, 1.1f, 5.2f, 2.3f));
    pages.push_back(GridPage("Attackers", IdsIn(500000, 500020), 5, 1.1f, 5.2f, 2.3f));
    pages.push_back(GridPage("Bosses", IdsIn(500021, 599999), 5, 1.1f, 5.2f, 2.3f));
    auto swords = IdsIn(300000, 309999);
    // The stick's id 0 lies outside the range asked for, so it is put in by hand.
    swords.insert(swords.begin(), 0);
    pages.push_back(GridPage("Swords and the stick", swords, 7, 1.5f, 4.8f, 2.4f));
    pages.push_back(GridPage("Equipment by slot and rank", IdsIn(310000, 359999), 5, 1.25f, 5.6f, 1.75f));
    pages.push_back(BattlefieldPage());
    pages.push_back(IconPage());
    return pages;
}

// Shows one page: the 3D models under a holder object, the icons and labels as an overlay.
class GalleryController : public engine::Component {
public:
    int page = 0;

    // Accepts any index and wraps it, so callers can step past either end. Icons and labels need
    // no objects, since DrawOverlay reads them from current_.
    void ShowPage(int index) {
        // Built on the first call and not changed afterwards, so current_ can safely point into
        // it.
        static const std::vector<Page> pages = Pages();
        pageCount_ = int(pages.size());
        // The % operator keeps the sign of a negative index, so the size is added and the
        // remainder taken again: with nine pages, -1 stays -1, then becomes 8.
        page = (index % int(pages.size()) + int(pages.size())) % int(pages.size());
        current_ = &pages[page];
        if (holder_) engine::Destroy(holder_);
        holder_ = engine::Object::Create("Models");
        SetCamera(current_->battlefield);
        if (current_->battlefield) {
            engine::Object* ground = engine::Object::Create("Grass", holder_);
            auto mat = engine::MakeMaterial(Color::FromRgb(0x8CCB5E), "Grass");
            auto* r = ground->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Plane({14, 12})), mat);
            r->sortingOrder = -100;  // the ground under everything
            ground->GetTransform().SetLocalPosition({0, -0.01f, 0});
        }
        for (const ModelSlot& m : current_->models) {
            auto tpl = art::LoadModel(m.id ? "Model/" + std::to_string(m.id) : std::string("Model/WoodStick"));
            if (!tpl) continue;
            engine::Object* o = tpl->Instantiate(holder_);
            o->GetTransform().SetLocalPosition({m.x, m.y, m.z});
            // Models face +Z; the camera looks along +Z, so turn them round, a little to the side.
            o->GetTransform().SetLocalEulerAngles({0, 180 + 22, 0});
            o->GetTransform().SetLocalScale({m.scale, m.scale, m.scale});
            // Only models with a HeroRig take a sword or a face; for the others both slot fields
            // are ignored.
            if (auto* rig = o->GetComponent<art::HeroRig>()) {
                // What the hero's behaviour does: the equipped sword, else the stick, in the hand.
                auto sword = art::LoadModel(m.sword ? "Model/" + std::to_string(m.sword) : std::string("Model/WoodStick"));
                if (rig->swordParent && sword) sword->Instantiate(rig->swordParent);
                // A face of -1 leaves the one the model came with.
                if (m.face >= 0 && rig->faceRenderer && m.face < int(rig->faceMaterials.size()))
                    rig->faceRenderer->SetSharedMaterial(rig->faceMaterials[m.face]);
            }
        }
        pageTime_ = 0;
    }

    // The stage's orthographic camera, or a battle-like perspective one.
    void SetCamera(bool battlefield) {
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) return;
        engine::Transform& t = cam->GetTransform();
        cam->orthographic = !battlefield;
        if (battlefield) {
            cam->fieldOfView = 50;
            t.SetEulerAngles({42, 0, 0});
            // Steps back along the view from the point to look at, so the angles must be set
            // before Forward() is read.
            t.SetPosition(Vec3{0, 0, -0.3f} - t.Forward() * 15.5f);
        } else {
            t.SetEulerAngles({18, 0, 0});
            // Distance does not change the size in an orthographic view; 30 only has to keep the
            // stage between the clip planes at 1 and 100. BuildGalleryScene sets the same pose.
            t.SetPosition(Vec3{0, 0.25f, 0} - t.Forward() * 30);
        }
    }

    void DrawOverlay(engine::DrawList2D& list) const {
        if (!current_) return;
        // Page layout counts y down from the top, the draw list up from the bottom: the title bar
        // at y 0 with height 56 lands at 960 - 0 - 56 = 904.
        auto flip = [](Rect r) { return Rect{r.x, kScreenH - r.y - r.height, r.width, r.height}; };
        list.AddRect(flip({0, 0, kScreenW, 56}), Color(0.05f, 0.08f, 0.16f, 0.75f));
        list.AddText(flip({16, 6, kScreenW - 32, 44}), current_->title, 24, Color::White(), engine::TextHAlign::Left,
                     engine::TextVAlign::Middle, true);
        list.AddText(flip({16, 6, kScreenW - 32, 44}), fmt::format("{} / {}   < >", page + 1, pageCount_), 15,
                     Color(1, 1, 1, 0.7f), engine::TextHAlign::Right, engine::TextVAlign::Middle);
        if (!current_->icons.empty() && page == 0)
            list.AddRect(flip({0, 584, kScreenW, kScreenH - 584}), Color(0.05f, 0.08f, 0.16f, 0.55f));
        for (const IconSlot& i : current_->icons)
            if (auto sprite = art::LoadIcon(i.path)) list.AddSprite(flip({i.x, i.y, i.size, i.size}), sprite);
        engine::Camera* cam = engine::Camera::Main();
        for (const Label& l : current_->labels) {
            if (l.text.empty()) continue;
            // Tested for equality, not for sign, since a world label left of the centre has a
            // negative x too.
            bool left = l.x == kLeft;
            float x = l.x, y = l.y;
            if (l.world && cam) {
                // kLeft is no real position, so a left-aligned label projects x 0 and uses only
                // the resulting y. Screen points count up from the bottom, so y is turned over
                // before dy shifts it.
                Vec3 s = cam->WorldToScreenPoint({left ? 0 : l.x, l.y, 0});
                x = s.x;
                y = kScreenH - s.y + l.dy;
            }
            if (left)
                list.AddText(flip({14, y - 10, kScreenW - 28, 20}), l.text, l.size, l.color, engine::TextHAlign::Left,
                             engine::TextVAlign::Middle, l.bold);
            else
                list.AddText(flip({x - 45, y - 8, 90, 16}), l.text, l.size, l.color, engine::TextHAlign::Center,
                             engine::TextVAlign::Middle, l.bold);
        }
    }

protected:
    void Start() override {
        // PELLMORA_GALLERY_PAGE=n opens another page first, for screenshots of every page.
        if (const char* env = std::getenv("PELLMORA_GALLERY_PAGE")) page = std::atoi(env);
        // Also wraps a page number from the environment that is out of range; text that is no
        // number has become 0, the overview.
        ShowPage(page);
        // The callback holds this, so the handle is kept for OnDestroy to remove the overlay.
        overlay_ = engine::RenderService::Get().AddOverlay([this](engine::DrawList2D& l) { DrawOverlay(l); }, 100);
    }
    void Update() override {
        using engine::KeyCode;
        namespace In = engine::Input;
        if (In::GetKeyDown(KeyCode::RightArrow) || In::GetKeyDown(KeyCode::Space) || In::GetMouseButtonDown(0)) ShowPage(page + 1);
        if (In::GetKeyDown(KeyCode::LeftArrow)) ShowPage(page - 1);
        // A slow turn on the spot shows each silhouette from every side.
        pageTime_ += engine::Engine::Current().Time().deltaTime;
        // After 4 seconds the models turn at 30 degrees per second, a full turn in 12 seconds.
        // Each child is turned by itself, so it spins in place instead of swinging round the
        // holder.
        if (holder_ && pageTime_ > 4) {
            for (engine::Object* o : holder_->Children()) o->GetTransform().Rotate({0, 30 * engine::Engine::Current().Time().deltaTime, 0});
        }
    }
    void OnDestroy() override {
        // The service is asked for only while an engine is current; a handle of 0 means there is
        // no overlay to remove.
        if (overlay_ && engine::Engine::HasCurrent()) engine::RenderService::Get().RemoveOverlay(overlay_);
        overlay_ = 0;
    }

private:
    const Page* current_ = nullptr;
    engine::Object* holder_ = nullptr;
    int overlay_ = 0;
    int pageCount_ = 1;
    float pageTime_ = 0;
};

}  // namespace

void BuildGalleryScene(engine::Scene&) {
    art::RegisterArtKit();
    engine::Object* cam = engine::Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Looking a little down, so rings and shadows on the floor show as ovals (see SetCamera).
    cam->GetTransform().SetEulerAngles({18, 0, 0});
    cam->GetTransform().SetPosition(Vec3{0, 0.25f, 0} - cam->GetTransform().Forward() * 30);
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    // Half the height of the view in world units: 960 / 2 / 60 = 8, which is what makes one unit
    // 60 pixels.
    c->orthographicSize = kScreenH / 2 / kPixelsPerUnit;
    c->backgroundColor = Color::FromRgb(0x5B8FD6);
    c->nearClipPlane = 1;
    c->farClipPlane = 100;

    engine::Object* sun = engine::Object::Create("Sun");
    sun->GetTransform().SetEulerAngles({40, 35, 0});
    auto* light = sun->AddComponent<engine::DirectionalLight>();
    light->ambient = 0.5f;

    // Soft grass shelves under each row of the first page read as a stage, not a debug grid.
    engine::Object* backdrop = engine::Object::Create("Backdrop");
    backdrop->AddComponent<GalleryController>();
}

void RegisterGalleryScene(engine::Engine& engine) { engine.RegisterScene(kGallerySceneName, BuildGalleryScene); }

}  // namespace app
