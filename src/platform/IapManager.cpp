/*
 * Keeps the product catalogue, a map from product id to SkuInfo, and passes purchase results to a
 * registered delegate. Init attaches the component and reads the list from the streaming assets,
 * which supplies the product types. A sync message from the native side then leads to a second
 * reading, from the plist in the caches folder, which overlays prices, names and validity. Both
 * readings go through ParseProductList. The methods are mostly static and share one IapState.
 * Awake has to have set the remote path before a sync message arrives, or the sync is refused.
 */
#include "platform/IapManager.h"

#include <plist/plist.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "device/NativeLibrary.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/Singleton.h"
#include "platform/QPUtils.h"

namespace {

struct IapState : foundation::SingletonTemplate<IapState> {
  engine::Ref<IapManager> instance;
  IapManager::FinishDelegate purchaseFinishDelegate;
  IapManager::FinishDelegate restoreFinishDelegate;
  // Keyed by product id. GetSkuInfo hands out pointers into this map: they survive a remote
  // reading, which changes entries in place, but not a local one, which clears the map.
  std::map<std::string, IapManager::SkuInfo> skuInfoDict;
  std::string curSkuId;
  std::string curTransactionId;
  // Chooses the delegate in HandResult; InAppRestore sets it and InAppPurchase clears it.
  bool restoreAction = false;
  std::string remoteIapFile;
};

IapState& State() { return IapState::inst(); }

// Only these members are copied out of a dictionary, so a key looked up through Member has to be
// listed here first.
constexpr const char* kProductKeys[] = {"productID",         "productType", "productPrice",      "productPriceNumber",
                                        "productCurrencyCode", "productName", "productDescription"};

// Freeing the root frees its children too, so nodes taken from the array or a dictionary are
// borrowed and must not be freed on their own.
struct PlistDeleter {
  void operator()(void* p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// A scalar node as text; false for structured and binary nodes.
bool ScalarText(plist_t node, std::string& out) {
  // Numbers and booleans become text as well, so a productType written as the integer 1 or as the
  // string "1" compares the same later.
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      // The copying getter aborts on a text with a NUL in it; the text ends at the NUL.
      std::uint64_t length = 0;
      const char* value = plist_get_string_ptr(node, &length);
      out.assign(value ? value : "", value ? strnlen(value, static_cast<std::size_t>(length)) : 0);
      return true;
    }
    case PLIST_UINT: {
      std::uint64_t value = 0;
      plist_get_uint_val(node, &value);
      out = std::to_string(value);
      return true;
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      char buf[64];
      // Without a precision, to_chars gives the shortest text that reads back as the same double,
      // with a point whatever the locale: 0.99 stays "0.99". It writes no terminator, hence the
      // pointer range below.
      auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
      out.assign(buf, ec == std::errc() ? ptr : buf);
      return true;
    }
    case PLIST_BOOLEAN: {
      std::uint8_t value = 0;
      plist_get_bool_val(node, &value);
      out = value ? "true" : "false";
      return true;
    }
    default: return false;
  }
}

// Null tells a missing member from one that is present but empty. The pointer lives only as long
// as the entry.
const std::string* Member(const IapManager::ProductEntry& entry, std::string_view key) {
  auto it = entry.find(key);
  return it == entry.end() ? nullptr : &it->second;
}

// Returns nothing, so that a void reader can log and leave in one return statement.
void MissingKey(const char* key) { engine::Log::Error(std::string("dictkey : <") + key + "> value is null !"); }

// An empty file still counts as read; its empty text is then refused by ParseProductList.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Everything from the first decimal digit on.
std::string NumericPart(const std::string& price) {
  // "$4.99" gives "4.99", and a price without digits gives an empty text. Anything after the
  // number stays: "4.99 USD" is returned whole. Bytes of a multi-byte currency sign are never
  // ASCII digits, so the sign is skipped entirely.
  const std::size_t digit = price.find_first_of("0123456789");
  return digit == std::string::npos ? std::string() : price.substr(digit);
}

// The whole text must be the number: "12x", " 12", "+12" and 2147483648 are refused. For "12x" the
// 12 has already been written to out, so use out only after true.
bool ParseInt32(const std::string& text, std::int32_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// How deeply the elements of an XML text nest, by a plain scan of its tags.
std::size_t XmlNesting(std::string_view xml) {
  // depth counts the elements open at this point and deepest keeps its peak.
  // "<plist><array><dict/></array></plist>" gives 2, because the self-closing dict opens no level.
  std::size_t depth = 0, deepest = 0;
  std::size_t at = 0;
  // When the end mark is missing, the position moves to the end of the text, which also ends the
  // scan.
  auto skipPast = [&](std::string_view end) {
    const std::size_t found = xml.find(end, at);
    at = found == std::string_view::npos ? xml.size() : found + end.size();
  };
  while ((at = xml.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = xml.substr(at);
    // Comments and CDATA are tested before the general "<!" case. Their text may hold ">" and
    // whole tags, which would be counted as elements if the skip ended at the first ">".
    if (rest.starts_with("<!--")) {
      skipPast("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      skipPast("]]>");
    } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
      skipPast(">");
    } else if (rest.starts_with("</")) {
      // depth is unsigned, so a stray closing tag at 0 would otherwise wrap round to a huge depth.
      if (depth) --depth;
      skipPast(">");
    } else {
      const std::size_t close = xml.find('>', at);
      const bool selfClosing = close != std::string_view::npos && close > at && xml[close - 1] == '/';
      if (!selfClosing) deepest = std::max(deepest, ++depth);
      at = close == std::string_view::npos ? xml.size() : close + 1;
    }
  }
  return deepest;
}

// A product list nests 4 deep; the reader recurses, so a hostile depth would overflow its stack.
constexpr std::size_t kMaxNesting = 32;

}  // namespace

// On failure entries is left empty and error holds the reason; on success error is not touched, so
// callers pass in an empty one.
bool IapManager::ParseProductList(std::string_view xml, std::vector<ProductEntry>& entries, std::string& error) {
  entries.clear();
  // The parser takes its length as 32 bits; a longer text would be cut short by the cast below.
  if (xml.empty() || xml.size() > std::numeric_limits<std::uint32_t>::max()) {
    error = "empty or oversized property list";
    return false;
  }
  // This has to come before plist_from_xml, as the limit protects the parser itself. A depth of 32
  // passes, 33 is refused.
  if (XmlNesting(xml) > kMaxNesting) {
    error = "elements nested too deeply";
    return false;
  }
  plist_t raw = nullptr;
  plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &raw);
  // Takes the tree over at once, so each return below frees it. A null root is how a failed parse
  // shows.
  PlistPtr root(raw);
  if (!root) {
    error = "not an XML property list";
    return false;
  }
  if (plist_get_node_type(root.get()) != PLIST_ARRAY) {
    error = "the root is not an array";
    return false;
  }
  // Filled apart from entries and moved over only at the end, so one bad item refuses the list
  // without leaving earlier items behind.
  std::vector<ProductEntry> read;
  const std::uint32_t count = plist_array_get_size(root.get());
  for (std::uint32_t i = 0; i < count; ++i) {
    plist_t dict = plist_array_get_item(root.get(), i);
    if (!dict || plist_get_node_type(dict) != PLIST_DICT) {
      error = "item " + std::to_string(i) + " is not a dictionary";
      return false;
    }
    // Only the members a product list names are read; walking every key would
    // go through a getter that aborts on a key with a NUL in it.
    ProductEntry entry;
    for (const char* key : kProductKeys) {
      std::string text;
      plist_t value = plist_dict_get_item(dict, key);
      // A missing or structured member is just left out of the entry; each reader decides which
      // members it requires.
      if (value && ScalarText(value, text)) entry.emplace(key, std::move(text));
    }
    read.push_back(std::move(entry));
  }
  entries = std::move(read);
  return true;
}

IapManager* IapManager::instance() { return State().instance.get(); }
const std::map<std::string, IapManager::SkuInfo>& IapManager::skuInfoDict() { return State().skuInfoDict; }
// Returned by reference so that callers can assign it. It serves one purchase result and is then
// empty, so it has to be set again for the next purchase.
IapManager::FinishDelegate& IapManager::purchaseFinishDelegate() { return State().purchaseFinishDelegate; }
IapManager::FinishDelegate& IapManager::restoreFinishDelegate() { return State().restoreFinishDelegate; }
const std::string& IapManager::curSkuId() { return State().curSkuId; }
const std::string& IapManager::curTransactionId() { return State().curTransactionId; }
bool IapManager::restoreAction() { return State().restoreAction; }
const std::string& IapManager::remoteIapFile() { return State().remoteIapFile; }

void IapManager::Init() {
  CallRecord::Add("IapManager.Init");
  IapState& s = State();
  // Only the first call looks for or creates the object. Later calls go straight to the reading
  // below, which rebuilds the catalogue and so drops what an earlier store sync had changed.
  if (!s.instance) {
    auto& eng = engine::Engine::Current();
    engine::Node* node = eng.FindRoot(kObjectName);
    if (!node) {
      node = eng.CreateNode(kObjectName);
      node->DontDestroyOnLoad();
    }
    IapManager* component = node->GetComponent<IapManager>();
    if (!component) component = node->AddComponent<IapManager>();
    s.instance = component->ref<IapManager>();
  }
  engine::Log::Info("IapManager Init - Instance Creation Finished.");
  SyncIapInfo();
  engine::Log::Info("IapManager Init - All Finished.");
}

void IapManager::Awake() {
  State().remoteIapFile = QPUtils::GetCachesFolderPath("store") + "/productInfo.plist";
}

bool IapManager::OnMessage(std::string_view method, const std::string& argument) {
  if (method != "Iap_Native_Callback") return false;
  Iap_Native_Callback(argument);
  return true;
}

void IapManager::SyncIapInfo() { ReadLocalIapInfo(); }

// Starts from an empty catalogue, which stays empty if the list cannot be parsed. An entry without
// id, type or price ends the reading there, and the products before it are kept.
void IapManager::ReadLocalIapInfo() {
  auto& dict = State().skuInfoDict;
  dict.clear();
  const std::string text = QPUtils::ReadStreamingAssetsFileAllText(localIapFile);
  std::vector<ProductEntry> entries;
  std::string error;
  if (!ParseProductList(text, entries, error)) {
    engine::Log::Error(std::string("IapManager: ") + localIapFile + " is not a product list (" + error + ")");
    return;
  }
  for (const ProductEntry& entry : entries) {
    const std::string* id = Member(entry, "productID");
    if (!id) return MissingKey("productID");
    SkuInfo info;
    info.identifier = *id;
    info.valid = true;
    const std::string* type = Member(entry, "productType");
    if (!type) return MissingKey("productType");
    // "1" is consumable and "3" a subscription; any other text, "2" included, becomes
    // non-consumable.
    info.skuType = *type == "1" ? SkuType::Consumable : *type == "3" ? SkuType::Subscription : SkuType::NonConsumable;
    const std::string* price = Member(entry, "productPrice");
    if (!price) return MissingKey("productPrice");
    info.fullPrice = *price;
    // rfind from position 0 is a starts-with test. A fullwidth yen sign followed by 6.00 gives CNY
    // and the numeric price "6.00"; any other beginning counts as USD until a sync brings the
    // store's currency code.
    info.currency = price->rfind("\xEF\xBF\xA5", 0) == 0 ? "CNY" : "USD";  // fullwidth yen sign
    info.numericPrice = NumericPart(*price);
    // A repeated id would otherwise end the reading of the whole list.
    if (!dict.emplace(info.identifier, std::move(info)).second)
      engine::Log::Error("IapManager: product " + *id + " is listed twice; the first entry is kept");
  }
}

// Requires only productID in each entry, unlike the local reading, and never changes the type,
// which comes from the local list.
void IapManager::ReadRemoteIapInfo() {
  const std::string& path = State().remoteIapFile;
  std::error_code ec;
  // With the error code argument exists does not throw; a failed lookup counts as a missing file.
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    engine::Log::Error("Native Side Failed to Sync Iap Info from Server.");
    return;
  }
  // The whole copy is read and checked before anything changes, so a corrupt copy changes nothing.
  std::string text;
  std::vector<ProductEntry> entries;
  std::string error;
  if (!ReadFile(path, text)) {
    error = "cannot be read";
  } else if (ParseProductList(text, entries, error)) {
    for (const ProductEntry& entry : entries)
      if (!Member(entry, "productID")) {
        error = "a product has no productID";
        break;
      }
  }
  // An empty text stands for success, which works because each failing return of ParseProductList
  // sets a reason.
  if (!error.empty()) {
    engine::Log::Error("IapManager: the native copy of the product list is unusable (" + error +
                       "); the catalogue is unchanged");
    return;
  }
  auto& dict = State().skuInfoDict;
  // Products that the store copy does not name stay in the catalogue, marked invalid; those it
  // names are marked valid again below.
  for (auto& [id, info] : dict) info.valid = false;
  for (const ProductEntry& entry : entries) {
    const std::string& id = *Member(entry, "productID");
    auto it = dict.find(id);
    if (it == dict.end()) {
      engine::Log::Error("SKU Found in Server but not in Local productInfo.plist");
      SkuInfo added;
      added.identifier = id;
      it = dict.emplace(id, std::move(added)).first;
    }
    SkuInfo& info = it->second;
    info.valid = true;
    const std::string* number = Member(entry, "productPriceNumber");
    const std::string* currency = Member(entry, "productCurrencyCode");
    const std::string* price = Member(entry, "productPrice");
    // Price and currency are replaced even when the copy lacks them: a local "4.99" becomes empty
    // if productPriceNumber is missing. Name and description keep their old value in that case.
    info.numericPrice = number ? *number : "";
    info.currency = currency ? *currency : "";
    info.fullPrice = price ? *price : "";
    if (const std::string* name = Member(entry, "productName")) info.name = *name;
    if (const std::string* description = Member(entry, "productDescription")) info.description = *description;
  }
}

// Products marked invalid are returned too, so the caller has to look at valid.
const IapManager::SkuInfo* IapManager::GetSkuInfo(const std::string& sku) {
  const auto& dict = State().skuInfoDict;
  auto it = dict.find(sku);
  if (it == dict.end()) {
    engine::Log::Error("Sku " + sku + "is Not Found! Please Check Your productInfo.plist file!");
    return nullptr;
  }
  return &it->second;
}

// "12110##@##0##@##abc" splits into code 12110, result 0 and product abc: abc becomes the current
// product and HandResult(0) runs. A sync message needs a second field, though it is not read.
void IapManager::Iap_Native_Callback(const std::string& message) {
  const std::vector<std::string> fields = device::SplitKeepEmpty(message, IAP_ACTION_MESSAGE_SEPARATOR);
  if (fields.size() < 2) {
    engine::Log::Warning("IapManager: a store message needs at least 2 fields; ignored");
    return;
  }
  engine::Log::Info("IAP_NATIVE_CALLBACK : PARAM : " + message);
  std::int32_t code = 0;
  if (!ParseInt32(fields[0], code)) {
    engine::Log::Warning("IapManager: the store message code is not a decimal integer; ignored");
    return;
  }
  IapState& s = State();
  switch (code) {
    case static_cast<std::int32_t>(IapCallbackAction::SyncFinished): ReadRemoteIapInfo(); return;
    case static_cast<std::int32_t>(IapCallbackAction::PurchaseFinished): {
      std::int32_t result = 0;
      if (fields.size() < 3 || !ParseInt32(fields[1], result)) {
        engine::Log::Warning("IapManager: a purchase message needs a decimal result and a product id; ignored");
        return;
      }
      // Set before HandResult, which passes this stored id to the delegate.
      s.curSkuId = fields[2];
      // Only 0, 100 and 400 reach a delegate. For other results the product id is stored and the
      // purchase delegate stays registered.
      if (result == static_cast<std::int32_t>(IapResult::Success) ||
          result == static_cast<std::int32_t>(IapResult::UserCancelled) ||
          result == static_cast<std::int32_t>(IapResult::Other))
        HandResult(result);
      return;
    }
    case static_cast<std::int32_t>(IapCallbackAction::RestoreFinished):
      if (fields.size() < 3) {
        engine::Log::Warning("IapManager: a restore message needs a product id; ignored");
        return;
      }
      s.curSkuId = fields[2];
      return;
    default: return;
  }
}

void IapManager::HandResult(std::int32_t result) {
  IapState& s = State();
  if (!s.restoreAction) {
    // Cleared before the call, so a callback may ask for the next purchase.
    FinishDelegate callback = std::move(s.purchaseFinishDelegate);
    // A moved-from std::function may hold anything, so it is emptied explicitly.
    s.purchaseFinishDelegate = nullptr;
    if (callback) callback(s.curSkuId, result);
  } else if (s.restoreFinishDelegate) {
    // The restore delegate stays registered for further results. Calling a copy lets the callback
    // replace the registered one without destroying the function that is running.
    const FinishDelegate callback = s.restoreFinishDelegate;
    callback(s.curSkuId, result);
  }
}

void IapManager::InAppPurchase(const std::string&) { State().restoreAction = false; }
void IapManager::InAppRestore() { State().restoreAction = true; }
