/*
 * Tests the product catalogue that IapManager builds from a property list in the app's assets and
 * then updates from the native store's copy. A test writes a local list with UseLocal, calls Init
 * to read it, and may then pass a store copy through Sync. Store results arrive as text messages
 * to the "__IAP_MANAGER__" node and are checked after a frame. The last tests call the list parser
 * directly with odd input and read the list the game ships. Each test works in a temporary folder
 * of its own process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "device/NativeLibrary.h"
#include "engine/Log.h"
#include "platform/IapManager.h"
#include "platform/QPUtils.h"
#include "support/GameFixture.h"

using namespace testing_support;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes reach the parser unchanged. A file that cannot be opened gives an
// empty string, so a mistyped name shows up later as an unusable list.
std::string ReadData(const std::string& name) {
  std::ifstream in(std::string(ASHGROVE_TEST_DATA) + "/plist/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class StoreCatalogue : public EngineTest {
 protected:
  // Points the library at the temporary folders after the base fixture has set up. The store
  // folder is created here because UseLocal opens a file in it, and an output stream does not
  // create folders.
  void SetUp() override {
    EngineTest::SetUp();
    root = fs::temp_directory_path() / ("ashgrove-h6-store-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "store");
    lib().facts.persistentDataPath = (root / "persistent").string();
    lib().facts.streamingAssetsPath = (root / "assets").string();
  }
  void TearDown() override {
    // The engine is taken down first, then its files are removed.
    EngineTest::TearDown();
    fs::remove_all(root);
  }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  // Replaces the whole file. Nothing is read until Init runs, so call this before it.
  void UseLocal(const std::string& dataFile) {
    std::ofstream(root / "assets" / "store" / "productInfo.plist", std::ios::binary) << ReadData(dataFile);
  }
  // Looks up the dictionary directly and returns an empty entry for an unknown id, so a test can
  // go on checking fields without a null test. GetSkuInfo, by contrast, returns null and logs an
  // error.
  const IapManager::SkuInfo& Sku(const std::string& id) {
    static const IapManager::SkuInfo none;
    const auto& dict = IapManager::skuInfoDict();
    auto it = dict.find(id);
    return it == dict.end() ? none : it->second;
  }
  void Sync(const std::string& plistText) {
    std::string error;
    // A failed ASSERT here leaves only this helper, not the calling test.
    ASSERT_TRUE(lib().SyncStore(plistText, error)) << error;
    // The store's message is handled in the next frame; without it the catalogue would still be
    // the old one.
    RunFrames(1);
  }
  fs::path root;
};

TEST_F(StoreCatalogue, CurrencyAndKindRules) {
  UseLocal("local.plist");
  IapManager::Init();
  struct Case {
    const char* id;
    IapManager::SkuType type;
    const char* currency;
    const char* numeric;
    const char* full;
  };
  // The currency and the number come from the shown price: "￥6" gives CNY and 6, "$0.99" gives USD
  // and 0.99. "free" holds no digits, so the number stays empty while the currency is USD.
  for (const Case& c : {Case{"test.coins.cny", IapManager::SkuType::Consumable, "CNY", "6", "￥6"},
                        Case{"test.coins.usd", IapManager::SkuType::Subscription, "USD", "0.99", "$0.99"},
                        Case{"test.unlock", IapManager::SkuType::NonConsumable, "USD", "", "free"}}) {
    const IapManager::SkuInfo* sku = IapManager::GetSkuInfo(c.id);
    ASSERT_NE(sku, nullptr) << c.id;
    EXPECT_EQ(sku->identifier, c.id);
    EXPECT_TRUE(sku->valid);
    EXPECT_EQ(sku->skuType, c.type) << c.id;
    EXPECT_EQ(sku->currency, c.currency) << c.id;
    EXPECT_EQ(sku->numericPrice, c.numeric) << c.id;
    EXPECT_EQ(sku->fullPrice, c.full) << c.id;
    // Names stay empty after the local list alone; a store copy can fill them, as a later test
    // shows.
    EXPECT_EQ(sku->name, "");
  }
  EXPECT_EQ(IapManager::skuInfoDict().size(), 3u);
  EXPECT_EQ(IapManager::GetSkuInfo("nope"), nullptr);
  EXPECT_TRUE(LogHas(LogLevel::Error, "Sku nopeis Not Found! Please Check Your productInfo.plist file!"));
}

TEST_F(StoreCatalogue, InitMakesOneReceiverAndRereadsTheList) {
  UseLocal("local.plist");
  IapManager::Init();
  // The second Init reuses the node and its single component but reads the list again, so both
  // messages are counted twice while the catalogue still holds three products.
  IapManager::Init();
  engine::Node* node = eng().FindRoot("__IAP_MANAGER__");
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->persistent());
  EXPECT_EQ(node->components().size(), 1u);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "IapManager Init - Instance Creation Finished."), 2u);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "IapManager Init - All Finished."), 2u);
  EXPECT_EQ(IapManager::remoteIapFile(), (root / "persistent").string() + "/store/productInfo.plist");
  EXPECT_EQ(IapManager::skuInfoDict().size(), 3u);
}

TEST_F(StoreCatalogue, AMissingKeyStopsTheReadingOfTheRest) {
  UseLocal("missing-type.plist");
  IapManager::Init();
  // Reading stops at the product without a type. What was read before it stays, which leaves one
  // entry.
  EXPECT_EQ(IapManager::skuInfoDict().size(), 1u);
  EXPECT_TRUE(Sku("first").valid);
  EXPECT_TRUE(LogHas(LogLevel::Error, "dictkey : <productType> value is null !"));
}

// Wrong structure, broken text and a missing file all end in the same way: Init returns with an
// empty catalogue.
TEST_F(StoreCatalogue, AListThatIsNotAnArrayOfDictionariesAddsNothing) {
  for (const char* file : {"not-an-array.plist", "truncated.plist"}) {
    UseLocal(file);
    IapManager::Init();
    EXPECT_TRUE(IapManager::skuInfoDict().empty()) << file;
  }
  fs::remove(root / "assets" / "store" / "productInfo.plist");
  IapManager::Init();
  EXPECT_TRUE(IapManager::skuInfoDict().empty());
}

// The store's copy is merged by product id. Price, currency, name and description are taken over,
// while the kind set by the local list stays Subscription.
TEST_F(StoreCatalogue, TheNativeCopyUpdatesTheCatalogue) {
  UseLocal("local.plist");
  IapManager::Init();
  Sync(ReadData("remote.plist"));
  const auto& usd = Sku("test.coins.usd");
  EXPECT_TRUE(usd.valid);
  EXPECT_EQ(usd.numericPrice, "1.09");
  EXPECT_EQ(usd.currency, "EUR");
  EXPECT_EQ(usd.fullPrice, "1,09 €");
  EXPECT_EQ(usd.name, "A few coins");
  EXPECT_EQ(usd.description, "Coins & more");
  EXPECT_EQ(usd.skuType, IapManager::SkuType::Subscription);
  // A local product absent from the copy is marked invalid.
  EXPECT_FALSE(Sku("test.coins.cny").valid);  // not in the store's copy
  const auto& added = Sku("store.only");
  EXPECT_TRUE(added.valid);
  // A product known only to the store is still added, with kind 0, and an error is logged.
  EXPECT_EQ(static_cast<int>(added.skuType), 0);
  EXPECT_EQ(added.numericPrice, "4.99");
  EXPECT_TRUE(LogHas(LogLevel::Error, "SKU Found in Server but not in Local productInfo.plist"));
}

TEST_F(StoreCatalogue, AMissingOrCorruptCopyChangesNothing) {
  UseLocal("local.plist");
  IapManager::Init();
  // Reports the sync message with result 0 and no text, which must log an error and leave the
  // catalogue alone.
  lib().ReportToStore(12100, 0, "");
  RunFrames(1);
  EXPECT_TRUE(LogHas(LogLevel::Error, "Native Side Failed to Sync Iap Info from Server."));
  // Three unusable copies: a cut-off text, a wrong top-level type and a product without an id.
  // SyncStore itself accepts them, so it is the catalogue that has to turn them down.
  for (const std::string& copy : {ReadData("truncated.plist"), ReadData("not-an-array.plist"),
                                  std::string("<plist><array><dict><key>productPrice</key><string>1</string>"
                                              "</dict></array></plist>")}) {
    Sync(copy);
    // Had a bad copy been merged in part, local products would have been marked invalid here.
    for (const auto& [id, sku] : IapManager::skuInfoDict()) EXPECT_TRUE(sku.valid) << id;
    EXPECT_EQ(Sku("test.coins.usd").currency, "USD");
  }
  EXPECT_EQ(engine::Log::Count(LogLevel::Error, "IapManager: the native copy of the product list is unusable "
                                                "(a product has no productID); the catalogue is unchanged"),
            1u);
}

// Messages have the form code##@##result##@##product id. Purchase results go to a callback that
// serves once; restore results go to another that stays in place for several products.
TEST_F(StoreCatalogue, StoreMessages) {
  IapManager::Init();
  std::vector<std::string> purchases, restores;
  IapManager::purchaseFinishDelegate() = [&](const std::string& sku, int r) {
    purchases.push_back(sku + ":" + std::to_string(r));
  };
  auto send = [&](const std::string& text) {
    lib().SendRaw("__IAP_MANAGER__", "Iap_Native_Callback", text);
    RunFrames(1);
  };
  send("12110");  // one field: ignored
  EXPECT_FALSE(engine::Log::HasContaining(LogLevel::Info, "IAP_NATIVE_CALLBACK"));
  send("12110##@##1##@##a");  // repeated purchase: not handed on
  send("12110##@##0");        // no product id: ignored
  send("12110##@##x##@##a");  // no decimal result: ignored
  send("1211O##@##0##@##a");  // no decimal code: ignored
  EXPECT_TRUE(purchases.empty());
  // The repeated purchase still records its product id, and it does not use up the callback: "b"
  // is delivered next.
  EXPECT_EQ(IapManager::curSkuId(), "a");
  send("12110##@##100##@##b");
  send("12110##@##0##@##c");  // the callback was cleared after the first hand-over
  EXPECT_EQ(purchases, (std::vector<std::string>{"b:100"}));
  EXPECT_TRUE(LogHas(LogLevel::Info, "IAP_NATIVE_CALLBACK : PARAM : 12110##@##100##@##b"));

  IapManager::restoreFinishDelegate() = [&](const std::string& sku, int r) {
    restores.push_back(sku + ":" + std::to_string(r));
  };
  // From here on code 12110 is routed to the restore callback, until InAppPurchase switches
  // restoreAction off again.
  IapManager::InAppRestore();
  EXPECT_TRUE(IapManager::restoreAction());
  send("12110##@##400##@##d");
  send("12110##@##0##@##e");
  send("12900##@##0##@##f");
  // Message 12900 is not handed to the callback, though its product id is recorded below.
  EXPECT_EQ(restores, (std::vector<std::string>{"d:400", "e:0"}));
  EXPECT_EQ(IapManager::curSkuId(), "f");
  IapManager::InAppPurchase("g");
  EXPECT_FALSE(IapManager::restoreAction());
  send("12900##@##0");  // restore without product id: ignored
  // Neither starting the purchase of "g" nor the ignored message changes the recorded id.
  EXPECT_EQ(IapManager::curSkuId(), "f");
}

TEST_F(StoreCatalogue, ANulInsideATextEndsItInsteadOfAborting) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes inside the string; built from a plain literal, it would end
  // at the first one.
  const std::string xml = "<plist><array><dict><key>productID</key><string>sto\0re</string>"
                          "<key>odd\0key</key><string>x</string></dict></array></plist>"s;
  std::vector<IapManager::ProductEntry> entries;
  std::string error;
  ASSERT_TRUE(IapManager::ParseProductList(xml, entries, error)) << error;
  ASSERT_EQ(entries.size(), 1u);
  // The value ends at the zero byte, so "sto" remains, and the key with a zero byte adds nothing
  // to the entry.
  EXPECT_EQ(entries[0].at("productID"), "sto");
  EXPECT_EQ(entries[0].size(), 1u);
}

// 100000 nested arrays must be refused with an error text and not by exhausting the stack.
TEST_F(StoreCatalogue, ADeeplyNestedListIsRefusedBeforeItIsRead) {
  std::vector<IapManager::ProductEntry> entries;
  std::string error;
  const int n = 100000;
  std::string deep = "<plist>";
  for (int i = 0; i < n; ++i) deep += "<array>";
  for (int i = 0; i < n; ++i) deep += "</array>";
  EXPECT_FALSE(IapManager::ParseProductList(deep + "</plist>", entries, error));
  EXPECT_EQ(error, "elements nested too deeply");
  // Comments, declarations and empty elements do not count as nesting.
  std::string commented = "<?xml version=\"1.0\"?><!DOCTYPE plist><plist><!--";
  // These hundred tags sit inside a comment, so a depth check that merely counted opening tags
  // would wrongly refuse the list.
  for (int i = 0; i < 100; ++i) commented += "<array>";
  commented += "--><array><dict><key>productID</key><string>a</string><key>x</key><true/></dict></array></plist>";
  ASSERT_TRUE(IapManager::ParseProductList(commented, entries, error)) << error;
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(StoreCatalogue, TheGameShipsAProductList) {
  // Replaces the temporary folder from SetUp with the game's own assets, so the list read here is
  // the shipped one.
  PlatformFacts::inst().facts.streamingAssetsPath = std::string(ASHGROVE_CONTENT_DIR) + "/StreamingAssets";
  IapManager::Init();
  // Checked first, because the loop below would pass without testing anything on an empty
  // catalogue.
  EXPECT_FALSE(IapManager::skuInfoDict().empty());
  for (const auto& [id, sku] : IapManager::skuInfoDict()) {
    EXPECT_TRUE(sku.valid) << id;
    EXPECT_EQ(sku.currency, "CNY") << id;
  }
}

}  // namespace
