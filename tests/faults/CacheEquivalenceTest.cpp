// Generated products, with shared sub-assemblies and job steps, look the same with the lookup
// cache of a user action on and off, and with every lookup command read in bulk: the tree,
// the details of every node, the messages.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FaultFixture.h"
#include "WindowSession.h"
#include "WindowTexts.h"
#include "model/UserAction.h"
#include "productgen/ProductDatabase.h"
#include "start/MainModule.h"

namespace {

TEST(CacheEquivalence, GeneratedProductsShowTheSameWithAndWithoutTheCache)
{
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        productgen::Options options;
        options.seed = seed;
        options.products = 2;
        options.depth = 4;
        options.fanout = 3;
        options.shared = 0.5;  // many parts used in several places
        options.steps = 3;
        options.targetNodes = {150, 250};
        const productgen::ProductDatabase db = productgen::ProductDatabase::Generate(options);
        FaultFixture fixture("cache_equivalence_" + std::to_string(seed), std::nullopt);
        db.WriteMdb(fixture.DatabasePath());
        for (const productgen::ProductSize &product : db.Products()) {
            for (const int button : {0, 1}) {
                // Cached, cached with every command read in bulk at its first miss, uncached.
                std::string shown[3];
                for (const int run : {0, 1, 2}) {
                    UserAction::SetCacheEnabled(run != 2);
                    UserAction::SetBulkReadMode(run == 1 ? UserAction::BulkReads::Always
                                                         : UserAction::BulkReads::AsNeeded);
                    WindowSession session(fixture.Folder());
                    ASSERT_TRUE(session.Start());
                    session.LoadByHandler(product.partId, button);
                    shown[run] = EverythingShown(session);
                }
                UserAction::SetCacheEnabled(true);
                UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
                EXPECT_EQ(shown[0], shown[2]) << product.partId << " button " << button;
                EXPECT_EQ(shown[1], shown[2]) << product.partId << " button " << button;
                EXPECT_GT(shown[0].size(), 1000u);
            }
        }
    }
}

TEST(CacheEquivalence, ALargeLoadReadsItsTablesInBulkAndShowsTheSame)
{
    // Enough parts and job steps that every lookup command misses often: read key by key
    // (never in bulk, and without the cache) and read in bulk as needed, the same tree, and
    // the store sees a small part of the queries.
    productgen::Options options;
    options.seed = 7;
    options.products = 1;
    options.depth = 6;
    options.shared = 0.1;
    options.steps = 3;
    options.targetNodes = {100000};
    const productgen::ProductDatabase db = productgen::ProductDatabase::Generate(options);
    FaultFixture fixture("cache_bulk", std::nullopt);
    db.WriteMdb(fixture.DatabasePath());
    const std::string &part = db.Products().front().partId;

    struct Run
    {
        bool cached;
        UserAction::BulkReads bulk;
        std::string tree;
        std::vector<std::string> lastDetails;
        std::uint64_t queries = 0;
    };
    Run runs[] = {{true, UserAction::BulkReads::AsNeeded, {}, {}},
                  {true, UserAction::BulkReads::Never, {}, {}},
                  {false, UserAction::BulkReads::AsNeeded, {}, {}}};
    for (Run &run : runs) {
        UserAction::SetCacheEnabled(run.cached);
        UserAction::SetBulkReadMode(run.bulk);
        WindowSession session(fixture.Folder());
        ASSERT_TRUE(session.Start());
        const std::uint64_t before = MainModule::gConnection->ExecuteCount();
        session.LoadByHandler(part, 0);
        run.queries = MainModule::gConnection->ExecuteCount() - before;
        run.tree = TreeText(*session.Form(), TreeFormat::ImageLoop);
        session.ClickByHandler(Shape(*session.Form()).nodes);
        run.lastDetails = DetailsShown(*session.Form());
        EXPECT_TRUE(session.Messages().calls.empty());
    }
    UserAction::SetCacheEnabled(true);
    UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
    EXPECT_EQ(std::count(runs[2].tree.begin(), runs[2].tree.end(), '\n'), 100000);
    for (const Run &run : runs) {
        EXPECT_EQ(run.tree, runs[2].tree);
        EXPECT_EQ(run.lastDetails, runs[2].lastDetails);
    }
    // Measured: 25,634 queries read in bulk as needed (each command's first few thousand keys
    // one by one), 278,197 key by key with the cache, 367,455 without it.
    EXPECT_LT(runs[0].queries * 5, runs[1].queries);
    EXPECT_LT(runs[1].queries, runs[2].queries);
}

}  // namespace
