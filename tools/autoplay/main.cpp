// Plays the game from a fresh install with the scripted player and reports how it went.
//   pellmora_autoplay [--zones N] [--seed S] [--out DIR] [--dt SECONDS]   (--help says what each is)
// Prints one line per cleared zone and, at the end, the wall time against the game time
// played; writes DIR/autoplay.csv (one row per wave) and DIR/autoplay.png (team power against
// attacker strength over the waves, defeats marked), and the coins held against the player's
// ledger of them. Exits 1 when the player got stuck or the game stopped answering, naming the
// position, or when the coins held are not what the ledger expects.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "Player.h"
#include "RunPlot.h"
#include "data/SaveData.h"
#include "data/UserResourceType.h"

namespace {

constexpr const char* Usage =
    "usage: pellmora_autoplay [--zones N] [--seed S] [--out DIR] [--dt SECONDS]\n"
    "  --zones N     play until the pull-sword scene of zone N opens (default 5)\n"
    "  --seed S      the seed of the run (default 1)\n"
    "  --out DIR     where autoplay.csv and autoplay.png go (default autoplay-out)\n"
    "  --dt SECONDS  the frame step, within (0, 0.1] (default 0.05)\n"
    "PELLMORA_AUTOPLAY_TRACE=1 follows the run wave by wave on stderr.\n";

struct Arguments {
    bool help = false;
    int zones = 5;
    uint64_t seed = 1;
    std::string out = "autoplay-out";
    float dt = autoplay::DefaultFrameDt;
};

bool Parse(int argc, char** argv, Arguments& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            a.help = true;
            return true;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return false;
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--zones") a.zones = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        else if (arg == "--seed") a.seed = std::strtoull(value.c_str(), &end, 10);
        else if (arg == "--dt") a.dt = std::strtof(value.c_str(), &end);
        else if (arg == "--out") {
            a.out = value;
            continue;
        } else {
            error = "unknown option " + arg;
            return false;
        }
        if (!end || *end != '\0') {
            error = "not a number after " + arg + ": " + value;
            return false;
        }
    }
    if (a.zones < 1 || a.dt <= 0 || a.dt > 0.1f) {
        error = "--zones must be at least 1 and --dt within (0, 0.1]";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!Parse(argc, argv, args, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), Usage);
        return 2;
    }
    if (args.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    std::filesystem::create_directories(args.out);

    const auto wallStart = std::chrono::steady_clock::now();
    autoplay::RunRecord record;
    autoplay::Outcome outcome = autoplay::Outcome::Failed;
    double gameSeconds = 0;
    std::string problem;
    int64_t coinsHeld = 0;
    autoplay::CoinLedger coins;
    {
        e2e::GameDriver game(args.seed, args.dt);
        autoplay::Options options;
        options.zones = args.zones;
        options.say = [](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); };
        // PELLMORA_AUTOPLAY_TRACE=1 follows the run wave by wave on stderr.
        if (const char* trace = std::getenv("PELLMORA_AUTOPLAY_TRACE"); trace && *trace && std::string(trace) != "0")
            options.trace = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        autoplay::Player player(game, options);
        outcome = player.StartFromFreshInstall() ? player.PlayZones() : autoplay::Outcome::Failed;
        record = player.Record();
        gameSeconds = player.GameSeconds();
        problem = player.Problem();
        coinsHeld = Pellmora::SaveData::GetUserResource(Pellmora::UserResourceType::Coin);
        coins = player.Coins();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // Written after the game is gone, so the plot's screen is the only one.
    const std::filesystem::path out(args.out);
    const std::string csv = (out / "autoplay.csv").string(), plot = (out / "autoplay.png").string();
    if (!record.WriteCsv(csv, error)) std::fprintf(stderr, "%s\n", error.c_str());
    if (!autoplay::WriteRunPlot(record, plot, error)) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("%s\n", fmt::format("run: {} waves, {:.1f} s of game time in {:.1f} s of wall time ({:.0f}x real time); {}, {}",
                                    record.Waves().size(), gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0, csv, plot)
                            .c_str());
    const autoplay::Tally& did = record.Counts();
    std::printf("claims: %d quest rows, %d chests, %d idle earnings; %d minion merges, %d item merges, %d hero visits, "
                "%d items put on, %d item levels\n",
                did.questRows, did.chests, did.idleClaims, did.merges, did.itemMerges, did.heroVisits, did.equips, did.itemLevels);
    // The coins held against what the tables paid for what the player did, less what it spent.
    std::printf("coins: %lld held, %lld by the ledger (%lld at the start + %lld granted - %lld spent)\n",
                static_cast<long long>(coinsHeld), static_cast<long long>(coins.Expected()), static_cast<long long>(coins.start),
                static_cast<long long>(coins.granted), static_cast<long long>(coins.spent));
    if (outcome != autoplay::Outcome::Finished) {
        std::fprintf(stderr, "autoplay: %s\n", problem.c_str());
        return 1;
    }
    if (coinsHeld != coins.Expected()) {
        std::fprintf(stderr, "autoplay: the coins held are not what the ledger expects\n");
        return 1;
    }
    return 0;
}
