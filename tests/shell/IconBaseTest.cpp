// The icon widgets: rank frames, what each kind of id shows, reuse, copies, taps and the
// process-wide sprite cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "shell/CharacterIcon.h"
#include "shell/CommonIcon.h"
#include "shell/IconTemplates.h"
#include "support/Harness.h"
#include "ui/UiTestSupport.h"

using namespace Pellmora;

namespace {

// Gives each test a canvas and the master tables of the fixture directory. The text source has to
// be set before LoadMasters(), which reads through it. The manager is one shared instance, so
// TearDown() empties it and drops the source again.
class IconTest : public ::testing::Test {
protected:
    test::Harness harness;
    engine::Object* canvas = nullptr;

    void SetUp() override {
        MasterResources::SetTextSource(MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        MasterManager::Instance().LoadMasters();
        canvas = uitest::MakeCanvas("Canvas");
    }
    void TearDown() override {
        MasterManager::Instance().Clear();
        MasterResources::SetTextSource(nullptr);
    }

    // A part counts as shown by its own active flag alone. One that is active under a hidden
    // parent still counts, and a reference that is not set counts as hidden.
    static bool Shown(const ChildRef<engine::Image>& part) { return part && part->GetObject().ActiveSelf(); }
    static bool Shown(const ChildRef<engine::Text>& part) { return part && part->GetObject().ActiveSelf(); }
    static bool Shown(const ChildRef<engine::Object>& part) { return part && part->ActiveSelf(); }
    // Which entries are shown, as a string of 0 and 1.
    static std::string Pattern(const std::vector<ChildRef<engine::Image>>& parts) {
        // One character for each entry, in order: with only the third of five frames active the
        // result is 00100.
        std::string s;
        for (auto& p : parts) s += Shown(p) ? '1' : '0';
        return s;
    }
};

TEST_F(IconTest, SetFrameShowsExactlyTheFrameOfTheRank) {
    CommonIcon* icon = IconTemplates::BuildCommonIcon(canvas);
    struct Case {
        int rank;
        std::string frames;
        int frameImage;  // index of FrameImage(), -1 for none
    };
    // Rank r shows the frame at index r - 1, so rank 3 gives index 2. Ranks 0, 6 and -1 have no
    // frame and are not clamped to the nearest one. The same icon is used throughout, so each call
    // must also hide the frame of the call before.
    for (const Case& c : std::vector<Case>{{0, "00000", -1}, {1, "10000", 0}, {3, "00100", 2}, {5, "00001", 4},
                                           {6, "00000", -1}, {-1, "00000", -1}}) {
        SCOPED_TRACE(c.rank);
        icon->SetFrame(c.rank);
        EXPECT_EQ(Pattern(icon->_frames), c.frames);
        EXPECT_EQ(Pattern(icon->_equipMiniIconFrames), c.frames);  // the badge frame follows
        engine::Image* expected = c.frameImage < 0 ? nullptr : icon->_frames[c.frameImage].Get();
        EXPECT_EQ(icon->FrameImage(), expected);
    }
}

// The centres of the shown stars, in fractions of the icon's width.
std::vector<float> StarCentres(IconBase& icon) {
    std::vector<float> centres;
    for (auto& star : icon._rankStars)
        if (star && star->GetObject().ActiveSelf()) {
            // The anchors are fractions of the parent's width, so their midpoint is the centre:
            // anchors at 0.4 and 0.6 give 0.5.
            const auto& rt = star->GetRectTransform();
            centres.push_back((rt.anchorMin.x + rt.anchorMax.x) / 2);
        }
    return centres;
}

TEST_F(IconTest, TheIconOfEveryRankShowsThatManyStarsInACentredRow) {
    CharacterIcon* character = IconTemplates::BuildCharacterIcon(canvas);
    CommonIcon* common = IconTemplates::BuildCommonIcon(canvas);
    // Fixture minion 200001 is rank 2 and equipment 300001 rank 1: the rank given wins.
    for (int rank = 1; rank <= IconTemplates::RankCount; ++rank) {
        SCOPED_TRACE(rank);
        character->Init(200001, rank);
        common->Init(300001, rank, 1);
        for (IconBase* icon : {static_cast<IconBase*>(character), static_cast<IconBase*>(common)}) {
            EXPECT_EQ(icon->RankStarCount(), rank);
            const std::vector<float> centres = StarCentres(*icon);
            ASSERT_EQ(centres.size(), static_cast<size_t>(rank));
            // In a centred row the first and last star lie equally far from 0.5, so their centres
            // add up to 1. A single star is both first and last, and 0.5 + 0.5 holds as well.
            EXPECT_NEAR(centres.front() + centres.back(), 1.f, 1e-4f);  // centred
            // Strictly rising centres mean no two stars share a place. With one star the loop does
            // not run.
            for (size_t i = 1; i < centres.size(); ++i) EXPECT_GT(centres[i], centres[i - 1]);
            EXPECT_GT(centres.front(), 0.f);
            EXPECT_LT(centres.back(), 1.f);
        }
        // The same widget now takes a minion id in place of equipment, and the rank given still
        // counts.
        common->Init(200001, rank, 1);
        EXPECT_EQ(common->RankStarCount(), rank);
    }
    // Without a rank of their own: the record's rank.
    common->Init(200001);
    EXPECT_EQ(common->RankStarCount(), 2);
    // Nothing ranked, nothing to star: the hero, resources, empty icons, ranks out of range.
    character->Init(100001, 4);
    EXPECT_EQ(character->RankStarCount(), 0);
    for (int rank : {0, 6, -1}) {
        character->Init(200001, rank);
        EXPECT_EQ(character->RankStarCount(), 0) << rank;
    }
    // For a resource the 5 is an amount and must not turn into stars.
    common->Init(UserResourceType::Coin, 5);
    EXPECT_EQ(common->RankStarCount(), 0);
    common->Init(209999);
    EXPECT_EQ(common->RankStarCount(), 0);
    // Puts five stars up first, so that HideAll() has something to take away.
    character->Init(200001, 5);
    character->HideAll();
    EXPECT_EQ(character->RankStarCount(), 0);
}

TEST_F(IconTest, CharacterIconShowsThePortraitInTheHeroOrRankFrame) {
    CharacterIcon* icon = IconTemplates::BuildCharacterIcon(canvas);
    // The arrow is switched on beforehand so that Init() has to hide it.
    icon->SetNoticeArrowActive(true);

    icon->Init(200002, 3);
    EXPECT_TRUE(Shown(icon->_characterImage));
    EXPECT_EQ(icon->_characterImage->Sprite(), IconBase::LoadIconSprite("200002"));
    // Two missing sprites would also compare equal, so the portrait must be a real one.
    EXPECT_NE(icon->_characterImage->Sprite(), nullptr);
    EXPECT_EQ(Pattern(icon->_frames), "00100");
    EXPECT_FALSE(Shown(icon->_heroFrame));
    EXPECT_FALSE(Shown(icon->_noticeArrow));

    // The hero gets its own frame. The rank of 3 is ignored, and the rank frame left by the minion
    // goes.
    icon->Init(100001, 3);
    EXPECT_TRUE(Shown(icon->_heroFrame));
    EXPECT_EQ(Pattern(icon->_frames), "00000");
    EXPECT_EQ(icon->_characterImage->Sprite(), IconBase::LoadIconSprite("100001"));

    icon->HideAll();
    EXPECT_FALSE(Shown(icon->_characterImage));
    EXPECT_FALSE(Shown(icon->_heroFrame));
}

TEST_F(IconTest, CommonIconShowsEachKindOfId) {
    CommonIcon* icon = IconTemplates::BuildCommonIcon(canvas);
    // What a plain Init(id) must leave visible. The slots string has one character for each badge
    // symbol, so slot 2 gives 001000 and slot 5 gives 000001.
    struct Case {
        const char* what;
        uint64_t id;
        std::string frames;
        bool item, minion, equip, badge;
        std::string slots;  // badge symbols, when the badge shows
    };
    // Fixture records: minion 200001 is rank 2; equipment 320001 is a rank-1 ring (slot 2).
    for (const Case& c : std::vector<Case>{
             {"minion", 200001, "01000", false, true, false, false, "000000"},
             {"equipment of slot 2", 320001, "10000", false, false, true, true, "001000"},
             {"boots", 350001, "10000", false, false, true, true, "000001"},
             {"resource", 2, "00000", true, false, false, false, "000000"},
             {"minion without a record", 209999, "00000", false, false, false, false, "000000"},
             {"resource without a row", 999, "00000", false, false, false, false, "000000"},
         }) {
        SCOPED_TRACE(c.what);
        // Fills the icon with another rank and a level first. For 320001 this lights the fourth
        // frame and the level label; the plain call after it must go back to the record's rank 1,
        // frame 10000, and hide the label.
        icon->Init(c.id, 4, 9);  // whatever it showed before must go
        icon->Init(c.id);
        EXPECT_EQ(Pattern(icon->_frames), c.frames);
        EXPECT_EQ(Shown(icon->_itemFrame), c.item);
        EXPECT_EQ(Shown(icon->_itemImage), c.item);
        EXPECT_EQ(Shown(icon->_minionImage), c.minion);
        EXPECT_EQ(Shown(icon->_equipImage), c.equip);
        EXPECT_EQ(Shown(icon->_equipMiniIcon), c.badge);
        // The symbols sit in the badge: only the badge's own state counts while it is hidden.
        if (c.badge) {
            EXPECT_EQ(Pattern(icon->_equipMiniIconImages), c.slots);
        }
        EXPECT_FALSE(Shown(icon->_lvLabel));
        EXPECT_FALSE(Shown(icon->_amountLabel));
    }
    icon->Init(320001);
    EXPECT_EQ(icon->_equipImage->Sprite(), IconBase::LoadIconSprite("320001"));
    // The sprite is named after the number of the resource, and Coin is 1.
    icon->Init(UserResourceType::Coin);
    EXPECT_EQ(icon->_itemImage->Sprite(), IconBase::LoadIconSprite("1"));
}

TEST_F(IconTest, CommonIconLabels) {
    CommonIcon* icon = IconTemplates::BuildCommonIcon(canvas);
    // With two arguments the second is an amount, shown with an x in front. The three-argument
    // form further down takes a rank and a level instead, and shows no amount.
    icon->Init(200001, 5);
    EXPECT_TRUE(Shown(icon->_amountLabel));
    EXPECT_EQ(icon->_amountLabel->GetText(), "x5");
    EXPECT_FALSE(Shown(icon->_lvLabel));

    // Far above the 32-bit range, so the amount has to stay 64 bits wide all the way to the label.
    icon->Init(UserResourceType::FreeEmerald, int64_t{1234567890123});
    EXPECT_EQ(icon->_amountLabel->GetText(), "x1234567890123");
    EXPECT_TRUE(Shown(icon->_itemImage));

    icon->Init(300001, 3, 12);
    EXPECT_EQ(Pattern(icon->_frames), "00100");  // the rank given, not the record's
    EXPECT_TRUE(Shown(icon->_lvLabel));
    EXPECT_EQ(icon->_lvLabel->GetText(), "Lv.12");
    EXPECT_FALSE(Shown(icon->_amountLabel));
}

TEST_F(IconTest, UnsupportedIdsAreLoggedAndLeaveTheIconEmpty) {
    CommonIcon* icon = IconTemplates::BuildCommonIcon(canvas);
    icon->Init(200001);
    // Setting up the minion may have logged something; from here on only the next call counts.
    harness.Logs().Clear();
    icon->Init(100001);
    // The hero's id works in a CharacterIcon but not in this widget. The call logs an error and
    // still removes the minion shown before.
    EXPECT_TRUE(harness.Logs().Contains("CommonIcon#Init() Not supported id -> 100001", engine::log::Level::Error));
    EXPECT_FALSE(Shown(icon->_minionImage));
    EXPECT_EQ(Pattern(icon->_frames), "00000");

    harness.Logs().Clear();
    icon->Init(209999);  // a minion id without a record: empty, and nothing to say
    EXPECT_TRUE(harness.Logs().Entries().empty());
}

TEST_F(IconTest, TablesNotLoadedLeaveTheIconEmpty) {
    // SetUp() has loaded the tables, so they are emptied again here. One id of each kind must then
    // find no record and show no picture.
    MasterManager::Instance().Clear();
    CommonIcon* icon = IconTemplates::BuildCommonIcon(canvas);
    icon->Init(200001);
    icon->Init(300001);
    icon->Init(1);
    EXPECT_FALSE(Shown(icon->_minionImage));
    EXPECT_FALSE(Shown(icon->_equipImage));
    EXPECT_FALSE(Shown(icon->_itemImage));
}

TEST_F(IconTest, ACopyShowsWithItsOwnParts) {
    CommonIcon* original = IconTemplates::BuildCommonIcon(canvas, "Original");
    engine::Object* copyObject = engine::Instantiate(original->GetObject(), canvas);
    auto* copy = copyObject->GetComponent<CommonIcon>();
    ASSERT_NE(copy, nullptr);
    // Fills only the copy. Equipment 310002 belongs to slot 1, which is why the badge symbol at
    // index 1 is looked at below.
    copy->Init(310002, 2, 3);
    EXPECT_TRUE(Shown(copy->_equipImage));
    EXPECT_EQ(copy->RankStarCount(), 2);
    // The references inside a copied icon must lead to its own children. If they still led to the
    // original's, filling the copy would change the original.
    EXPECT_TRUE(copy->_rankStars[1]->GetObject().IsChildOf(*copyObject));
    EXPECT_TRUE(copy->_equipImage->GetObject().IsChildOf(*copyObject));
    EXPECT_TRUE(copy->_equipMiniIconImages[1]->GetObject().IsChildOf(*copyObject));
    EXPECT_EQ(copy->_lvLabel->GetText(), "Lv.3");
    // The original is untouched.
    EXPECT_FALSE(Shown(original->_equipImage));
    EXPECT_EQ(Pattern(original->_frames), "00000");
    EXPECT_EQ(original->RankStarCount(), 0);
    EXPECT_EQ(original->_lvLabel->GetText(), "");
}

TEST_F(IconTest, TapsOnTheIconsGraphicAreStreamed) {
    CharacterIcon* icon = IconTemplates::BuildCharacterIcon(canvas);
    icon->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0, 0};
    int taps = 0;
    icon->OnClickAsObservable().Subscribe([&] { ++taps; });
    // A frame passes before the first tap.
    harness.Step();
    uitest::Tap(harness.Engine(), engine::ui::ScreenCenterOf(icon->GetObject()));
    // The second tap shows that the stream goes on after its first event.
    uitest::Tap(harness.Engine(), engine::ui::ScreenCenterOf(icon->GetObject()));
    EXPECT_EQ(taps, 2);
}

TEST_F(IconTest, AMissingSpriteIsAskedForOncePerProcess) {
    harness.Logs().Clear();
    // The cache lives as long as the process, so this name must not be asked for anywhere else: an
    // earlier request would leave no lookup to count here.
    EXPECT_EQ(IconBase::LoadIconSprite("NoSuchIcon_h8b"), nullptr);
    EXPECT_EQ(IconBase::LoadIconSprite("NoSuchIcon_h8b"), nullptr);
    int lookups = 0;
    // A lookup that fails leaves a log line with the resource path, so counting those lines counts
    // the lookups. The second request must add none.
    for (const auto& e : harness.Logs().Entries())
        if (e.text.find("Icon/NoSuchIcon_h8b") != std::string::npos) ++lookups;
    EXPECT_EQ(lookups, 1);
    // A miss is kept in the cache too, as an entry without a sprite; that is what stops the second
    // lookup.
    EXPECT_EQ(IconBase::LoadedSpriteDic().count("NoSuchIcon_h8b"), 1u);
}

TEST_F(IconTest, SpritesAreSharedFromTheCache) {
    auto first = IconBase::LoadIconSprite("200003");
    // Without this check two failed loads would pass as the same sprite.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(IconBase::LoadIconSprite("200003"), first);
}

}  // namespace
