// Painted pictures are kept by look: equal painters share one texture, a painter differing in
// anything gets its own picture, and what the cache lets go stays whole for whoever holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/PaintCache.h"
#include "art/Painter.h"
#include "art/UiSprites.h"

namespace {

using art::PaintCache;
using engine::Color;

// The dialogs' plate: shadow, gradient face and shine.
struct Plate {
    int w = 120, h = 48;
    float radius = 14;
    Color top = Color::FromRgb(0x6BD35A), bottom = Color::FromRgb(0x3A9A34);
    bool star = false;  // one stroke more
    int supersample = 2;

    // Every field goes into a stroke or into the painter's constructor, so a change of any one
    // changes what is painted; the name goes only to ToTexture and touches no pixel.
    engine::TextureRef Paint(const std::string& name = "Plate") const {
        art::Painter p(w, h, supersample);
        const float fw = float(w), fh = float(h);
        p.FillRoundRect({0, 3, fw, fh - 3}, radius, Color(0, 0, 0, 0.35f));
        p.FillRoundRectGradient({0, 0, fw, fh - 5}, radius, top, bottom);
        p.FillRoundRect({5, 4, fw - 10, (fh - 5) * 0.3f}, radius * 0.8f, Color(1, 1, 1, 0.18f));
        if (star) p.FillStar({fw / 2, fh / 2}, 10, 4, 5, Color::White());
        return p.ToTexture(name);
    }
};

// The cache is one instance shared by the whole test program, so each case starts with it empty
// and leaves it empty, with the default budget back in place for whichever case runs next.
class PaintCacheTest : public ::testing::Test {
protected:
    PaintCacheTest() { PaintCache::Instance().Clear(); }
    ~PaintCacheTest() override {
        PaintCache::Instance().SetBudget(PaintCache::DefaultBudgetBytes);
        PaintCache::Instance().Clear();
    }
    static PaintCache::Stats Stats() { return PaintCache::Instance().GetStats(); }
};

TEST_F(PaintCacheTest, EqualPicturesAreSharedAndAnyChangeIsPaintedAnew) {
    const engine::TextureRef base = Plate{}.Paint("First");
    // The counter is compared with itself before and after, so the case does not rely on where it
    // starts.
    const auto misses = Stats().misses;
    const engine::TextureRef again = Plate{}.Paint("Second");
    EXPECT_EQ(again, base) << "an equal picture under another name is the same texture";
    EXPECT_EQ(Stats().misses, misses);

    struct Change {
        const char* what;
        Plate plate;
    };
    // Each of these leaves the default plate in one field, some by very little: 0x6BD35B is a
    // single step of blue away from 0x6BD35A.
    Plate wider, rounder, otherTop, otherBottom, starred, finer;
    wider.w = 121;
    rounder.radius = 14.5f;
    otherTop.top = Color::FromRgb(0x6BD35B);
    otherBottom.bottom = Color(0.3f, 0.6f, 0.2f, 0.9f);
    starred.star = true;
    finer.supersample = 3;
    for (const Change& c : std::vector<Change>{{"width", wider}, {"radius", rounder}, {"top colour", otherTop},
                                               {"bottom colour", otherBottom}, {"a stroke more", starred},
                                               {"supersampling", finer}}) {
        const engine::TextureRef changed = c.plate.Paint();
        EXPECT_NE(changed, base) << c.what;
        // A new texture alone would not prove that the change was painted. The wider plate shows
        // it by its width; the others have the same size, so their pixels must differ.
        EXPECT_TRUE(changed->Width() != base->Width() || changed->Pixels() != base->Pixels())
            << c.what << ": the new look did not appear";
        EXPECT_EQ(c.plate.Paint(), changed) << c.what << ": painted twice";
    }
}

TEST_F(PaintCacheTest, APictureLetGoStaysWholeForItsHolderAndIsPaintedAgainWhenAskedFor) {
    const Plate held;
    // The temporary reference from Paint ends with this statement, which leaves the sprite and the
    // cache as the possible holders of the texture.
    engine::SpriteRef sprite = engine::Sprite::Create(held.Paint(), "Held");
    // This is a copy, so it still shows the first state if the texture were painted over later.
    const std::vector<engine::Rgba8> pixels = sprite->texture->Pixels();
    const uint64_t id = sprite->texture->Id();

    // A budget for about two plates: newer looks push the held one out.
    PaintCache::Instance().SetBudget(size_t(held.w) * held.h * 4 * 2 + 4096);
    // Radii 0 to 3 all differ from the held plate's 14, so four new pictures follow. A plate has
    // 120 * 48 * 4 = 23040 bytes of pixels; five would need 115200, and the budget is 50176.
    for (int i = 0; i < 4; ++i) {
        Plate other;
        other.radius = float(i);
        other.Paint();
    }
    EXPECT_LE(Stats().bytes, Stats().budget);
    // A count of 1 means the sprite is the only owner left.
    EXPECT_EQ(sprite->texture.use_count(), 1) << "the cache still holds the held plate";
    EXPECT_EQ(sprite->texture->Pixels(), pixels) << "the screen's plate changed when the cache let it go";

    const auto misses = Stats().misses;
    // The sprite keeps the old texture alive meanwhile, so the repainted one is a second object
    // with its own id and the same pixels.
    const engine::TextureRef repainted = held.Paint();
    EXPECT_EQ(Stats().misses, misses + 1);
    EXPECT_NE(repainted->Id(), id);
    EXPECT_EQ(repainted->Pixels(), pixels);
}

TEST_F(PaintCacheTest, APictureBiggerThanTheBudgetIsHandedOutButNotKept) {
    // One plate's 23040 bytes of pixels are far above this budget, even with the cache empty.
    PaintCache::Instance().SetBudget(1000);
    const engine::TextureRef big = Plate{}.Paint();
    ASSERT_TRUE(big);
    EXPECT_EQ(big->Width(), 120);
    EXPECT_EQ(Stats().pictures, 0u);
    EXPECT_EQ(big.use_count(), 1);
}

TEST_F(PaintCacheTest, APictogramAskedForUnderTheSameNameInAnotherColourComesInThatColour) {
    const Color gold = Color::FromRgb(0xFFD45A), red = Color::FromRgb(0xF0705A);
    const engine::SpriteRef first = art::UiSprites::Star(26, gold, "DialogStar");
    const engine::SpriteRef second = art::UiSprites::Star(26, red, "DialogStar");
    EXPECT_EQ(second->name, "DialogStar");
    // The middle of the star lies well inside its outline, so no edge blending changes the colour
    // there and it can be compared exactly.
    const engine::Rgba8 centre = second->texture->GetPixel(13, 13);
    EXPECT_EQ(centre, engine::Rgba8::From(red));
    EXPECT_EQ(first->texture->GetPixel(13, 13), engine::Rgba8::From(gold));
    // Asking for gold once more after red shows that the second look did not replace the first
    // under their common name.
    EXPECT_EQ(art::UiSprites::Star(26, gold, "DialogStar")->texture, first->texture);
}

}  // namespace
