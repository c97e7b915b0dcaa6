// Generated products, with shared sub-assemblies and job steps, look the same with the lookup
// cache of a user action on and off: the tree, the details of every node, the messages.

#include <gtest/gtest.h>

#include "FaultFixture.h"
#include "ViewerSession.h"
#include "model/UserAction.h"
#include "productgen/ProductDatabase.h"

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
                std::string shown[2];
                for (const bool cached : {true, false}) {
                    UserAction::SetCacheEnabled(cached);
                    ViewerSession session(fixture.Folder());
                    ASSERT_TRUE(session.Start());
                    session.Load(product.partId, button);
                    shown[cached ? 0 : 1] = EverythingShown(session);
                }
                UserAction::SetCacheEnabled(true);
                EXPECT_EQ(shown[0], shown[1]) << product.partId << " button " << button;
                EXPECT_GT(shown[0].size(), 1000u);
            }
        }
    }
}

}  // namespace
