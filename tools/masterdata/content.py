"""Names, texts and fixed rows of the master data: the parts that are written, not computed."""

ZONE_NAMES = ["Clover Meadows", "Misty Marsh", "Ember Highlands", "Frostpeak Pass", "Starfall Ruins"]

RESOURCES = [
    (1, "Coins", "Coin", "Shiny coins for levelling up heroes, minions and gear."),
    (2, "Emeralds", "FreeEmerald", "Precious gems that open treasure chests."),
    (3, "Royal Emeralds", "PaidEmerald", "Emeralds from the royal vault. Spent before the others."),
    (4, "Player XP", "PlayerExp", "Experience that raises your player level."),
    (5, "Forge Dust", "EquipExp", "Glittering dust the smith needs to improve gear."),
    (6, "Training Scrolls", "CharacterExp", "Scrolls full of tricks that help heroes and minions grow."),
    (7, "Weekly Stars", "WeeklyAchievementItem", "Earned from weekly goals. Fill the gauge to open weekly chests."),
    (8, "Daily Stars", "DailyAchievementItem", "Earned from daily goals. Fill the gauge to open daily chests."),
]

HERO = {
    "id": 100001, "name": "Rowan", "rank": 1,
    "description": "A cheerful young hero who pulled a sword from a tree stump and decided to keep it.",
}

# (id, name, record rank, attack range 0 close / 1 middle / 2 long, description)
MINIONS = [
    (200001, "Bramble Knight", 2, 0, "A hedge-born knight who never leaves a gap in the line."),
    (200002, "Puffcap Archer", 1, 2, "A mushroom sprite with a surprisingly good aim."),
    (200003, "Ember Imp", 1, 1, "Tosses little fireballs and giggles at every hit."),
    (200004, "Tidecaller Otter", 2, 1, "Splashes raiders with bubbles that sting."),
    (200005, "Moss Golem", 3, 0, "Slow to wake, slower to fall over."),
    (200006, "Starling Ranger", 3, 2, "Watches the road from the tallest branch."),
    (200007, "Acorn Slinger", 2, 2, "A squirrel with a sling and plenty of acorns."),
    (200008, "Lantern Wisp", 3, 1, "A friendly light that burns raiders who come too close."),
    (200009, "Thistle Paladin", 4, 0, "Sworn to guard the meadow, prickles and all."),
    (200010, "Frost Moth", 4, 1, "Its wingbeats leave a trail of snowflakes."),
    (200011, "Cloudpiper", 4, 2, "Plays a tune that turns into lightning."),
    (200012, "Prism Sorceress", 5, 1, "Bends sunlight into dazzling bolts."),
    (200013, "Pebble Squire", 1, 0, "Small, brave and always first to volunteer."),
    (200014, "Sunmane Lion", 5, 0, "Its roar makes raiders forget where they were going."),
    (200015, "Comet Owl", 5, 2, "Sees a raider a mile away and hits it from two."),
]

# Swords: the starting sword, then the sword each zone awards on its last stage.
SWORDS = [
    (300001, "Twig Blade", 1, "A sturdy stick that believes it is a sword."),
    (300002, "Meadow Sabre", 2, "Forged under the clover hills; smells of fresh grass."),
    (300003, "Riverglass Blade", 2, "Clear as marsh water and twice as cold."),
    (300004, "Emberforge Sword", 3, "Still warm from the highland forges."),
    (300005, "Frostpeak Edge", 4, "Its edge never dulls, even in a blizzard."),
    (300006, "Starfall Sword", 5, "Made from a fallen star. It hums softly at night."),
]

# Slot 1 to 5 (necklace to boots): five items each, rank 1 to 5.
GEAR = {
    1: ["Clover Pendant", "Shell Charm", "Amber Locket", "Moonstone Amulet", "Phoenix Torc"],
    2: ["Copper Band", "Dewdrop Ring", "Ruby Loop", "Sapphire Signet", "Aurora Ring"],
    3: ["Straw Hat", "Feathered Cap", "Ranger Hood", "Knight Helm", "Crown of Dawn"],
    4: ["Linen Tunic", "Leather Vest", "Chain Shirt", "Silverweave Mail", "Dragonscale Coat"],
    5: ["Comfy Sandals", "Trail Boots", "Windstep Boots", "Ironclad Greaves", "Skyrunner Boots"],
}
GEAR_TEXT = {
    1: "A charm worn close to the heart. Adds attack and hit points.",
    2: "A ring with a little magic inside. Adds attack and defence.",
    3: "Keeps the sun and the arrows off. Adds defence and hit points.",
    4: "Good cloth, better stitching. Adds hit points and defence.",
    5: "For running to where the trouble is. Adds hit points and a little attack.",
}

# Attackers of the waves. The first record gives every attacker its base status.
RAIDERS = [
    (500001, "Gobble Grub", 0), (500002, "Thornback Boar", 0), (500003, "Mudling", 0),
    (500004, "Bog Toad", 0), (500005, "Cave Bat", 1), (500006, "Rock Crab", 0),
    (500007, "Ash Goblin", 0), (500008, "Frost Kobold", 1), (500009, "Shade Wolf", 0),
    (500010, "Crystal Beetle", 0),
]
TUTORIAL_RAIDER = (500011, "Sneaky Snatcher", 0)
# Zone bosses closing waves 10, 20 and 30 of each zone.
BOSSES = [
    ["King Gobble", "Briar Tusk", "Old Oakheart"],
    ["Queen Ribbit", "Gloomwing", "Bouldershell"],
    ["Cinder Chieftain", "Magma Maw", "Lord Ashcrown"],
    ["Frostfang", "Glacier Titan", "Rime Witch"],
    ["Nightmane", "Crystal Colossus", "Duskwyrm"],
]
# Which raiders walk in each zone.
ZONE_RAIDERS = [
    [500001, 500002, 500003],
    [500003, 500004, 500005, 500006],
    [500006, 500007, 500002, 500005],
    [500008, 500009, 500006, 500010],
    [500009, 500010, 500007, 500008, 500005],
]

MERGES = [
    (800001, "Gear merge", "Three matching pieces of gear of one rank become one of the next rank.", "cost_merge_equip"),
    (800002, "Minion merge", "Three matching minions of one rank become one of the next rank.", "cost_merge_minion"),
]

# Tutorial steps: (id, character anchor, balloon, finger, text).
# Anchors: 1 left-bottom ... 9 right-top; balloons 1 top, 2 bottom; fingers 0 none, 1 tap.
# The guide and its balloon take one band of the screen: the bottom one (anchors 1-3) while a
# fight or the pull is watched, the top one (7-9) in edit mode and when a button below is
# pointed at, the middle one (4-6) when the raider waits at the top and the button at the foot.
TUTORIAL = [
    (700001, 1, 1, 0, "A sword stuck in a stump? Only a true hero could pull that out!"),
    (700002, 1, 1, 1, "Press and hold anywhere on the screen to pull the sword!"),
    (700003, 1, 1, 0, "Don't let go! If you stop, the sword slides back in."),
    (700004, 1, 1, 0, "The sword is waiting for you, Rowan. Let's pull it out!"),
    (700010, 1, 1, 1, "A big boss is waiting. Tap here to face it!"),
    (700011, 1, 1, 1, "Ready? Tap the fight button to start the boss battle!"),
    (700020, 1, 1, 0, "Victory! Bosses always drop something nice."),
    (700021, 1, 1, 0, "A new minion joined your team! Minions fight at your side."),
    (700030, 1, 1, 1, "Let's get your new minion ready. Tap the team button!"),
    (700040, 1, 1, 1, "Tap here to see your minions."),
    (700041, 1, 1, 1, "Tap the minion you just met."),
    (700042, 1, 1, 1, "Tap level up to make it stronger. Coins and scrolls pay for it."),
    (700043, 1, 1, 1, "Now tap here to bring it into your team."),
    (700044, 1, 1, 1, "All set! Tap here to go back to the team menu."),
    (700045, 1, 1, 1, "Tap here to head back to the world."),
    (700050, 1, 1, 1, "Another boss showed up! Tap here to go after it."),
    (700051, 1, 1, 1, "Tap the fight button. Your minion is coming too!"),
    (700060, 1, 1, 0, "Great teamwork! Your team is getting stronger."),
    (700070, 1, 1, 1, "You found some gear. Tap the team button to try it on!"),
    (700080, 1, 1, 1, "Tap here to enhance your hero."),
    (700081, 1, 1, 1, "Tap the gear you want to look at."),
    (700082, 1, 1, 1, "Tap equip to put it on. Gear adds to your hero's power."),
    (700083, 1, 1, 1, "Looking sharp! Tap here to go back to the team menu."),
    (700084, 1, 1, 1, "Tap here to return to the world."),
    (700090, 1, 1, 1, "You're ready for a tougher boss. Tap here when you dare!"),
    (700110, 7, 1, 0, "Help! Raiders are coming to the village!"),
    (700111, 7, 1, 0, "Don't worry, Rowan is here to protect everyone!"),
    (700112, 1, 1, 0, "Here comes the first raider! Rowan will stop it."),
    (700113, 1, 1, 0, "Raiders walk the road to the village. Stop them before they get through!"),
    (700114, 4, 1, 1, "Tap the edit button to set up your defence."),
    (700115, 7, 1, 1, "Tap an empty spot by the road to place a minion there."),
    (700120, 7, 1, 1, "Choose this minion to guard the spot."),
    (700130, 7, 1, 1, "Nice spot! Tap OK to start the fight."),
    (700131, 1, 1, 0, "Minions attack any raider in reach. Let's defeat the first one!"),
    (700132, 7, 1, 1, "More raiders are coming! Tap the edit button again."),
    (700133, 7, 1, 1, "Tap upgrade to level up your minion."),
    (700134, 7, 1, 1, "Tap OK to confirm the upgrade."),
    (700135, 1, 1, 0, "Stronger already! Let's defeat all three raiders!"),
    (700136, 7, 1, 1, "More friends would help. Tap the shop button!"),
    (700140, 7, 1, 1, "Open a minion chest to meet your first new friend!"),
    (700141, 7, 1, 1, "Welcome aboard! Tap back to return to the battle."),
    (700150, 7, 1, 1, "Let's place your new minion. Tap the edit button."),
    (700151, 7, 1, 1, "Tap here to change where your minions stand."),
    (700160, 7, 1, 1, "Pick the minion you just got from the chest."),
    (700170, 7, 1, 1, "Perfect! Tap here to finish and get back to defending."),
]

# Achievement types: 0 LogIn ... 15 StageClear.
TYPE_NAMES = ["LogIn", "OfflineEarning", "BossBattle", "HeroUpgrade", "MinionUpgrade", "EquipUpgrade",
              "MinionMerge", "EquipMerge", "MinionGacha", "EquipGacha", "SpecialOffer", "EmeraldConsume",
              "PlayerLevel", "HeroLevel", "ZoneClear", "StageClear"]
ACHIEVEMENT_TEXT = {
    0: "Log in on {0} days", 1: "Collect idle rewards {0} times", 2: "Challenge the boss {0} times",
    3: "Level up your hero {0} times", 4: "Level up minions {0} times", 5: "Level up gear {0} times",
    6: "Merge minions {0} times", 7: "Merge gear {0} times", 8: "Open {0} minion chests",
    9: "Open {0} gear chests", 10: "Claim {0} special offers", 11: "Spend {0} emeralds",
    12: "Reach player level {0}", 13: "Reach hero level {0}", 14: "Win the last boss battle of {0} zones",
    15: "Win {0} boss battles",
}
ACHIEVEMENT_TEXT_ONCE = {
    0: "Log in today", 1: "Collect idle rewards", 2: "Challenge the boss", 8: "Open a minion chest",
    9: "Open a gear chest", 10: "Claim a special offer", 14: "Win a zone's last boss battle",
}
