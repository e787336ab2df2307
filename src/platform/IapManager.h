#pragma once
// The store product catalogue (its own persistent object "__IAP_MANAGER__"):
// read from the product list among the streaming assets at start-up and
// amended from the copy the native library writes after a store sync.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

class IapManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "__IAP_MANAGER__";
  static constexpr const char* localIapFile = "store/productInfo.plist";
  static constexpr const char* iapKeyPrefix = "iap_";
  static constexpr const char* emptyReceiptErrorMsg = "Error code = in_app_arr_empty";
  static constexpr const char* iosSandboxReceiptErrorMsg = "Error code = 21007";
  static constexpr const char* IAP_ACTION_MESSAGE_SEPARATOR = "##@##";

  enum class SkuType : std::int32_t { Consumable = 100, NonConsumable = 200, Subscription = 300 };
  enum class IapCallbackAction : std::int32_t { SyncFinished = 12100, PurchaseFinished = 12110, RestoreFinished = 12900 };
  enum class IapResult : std::int32_t {
    Success = 0, RepeatedPurchase = 1, IOSSandboxSuccess = 2, UserCancelled = 100, InvalidReceipt = 200,
    InvalidSku = 300, Other = 400
  };

  struct SkuInfo {
    std::string identifier;
    bool valid = false;
    SkuType skuType{};  // 0 for a product that only the store knows
    std::string numericPrice;
    std::string currency;
    std::string fullPrice;
    std::string name;
    std::string description;
  };

  // Product id and integer result.
  using FinishDelegate = std::function<void(const std::string& sku, std::int32_t result)>;

  // One product entry of a property list: the product members it has, as text.
  using ProductEntry = std::map<std::string, std::string, std::less<>>;
  // Reads a property list whose root is an array of dictionaries; false with
  // a reason for any other text (nothing is half read).
  static bool ParseProductList(std::string_view xml, std::vector<ProductEntry>& entries, std::string& error);

  static void Init();
  static void SyncIapInfo();
  // Null (logged) for a product the catalogue does not hold.
  static const SkuInfo* GetSkuInfo(const std::string& sku);
  static void Iap_Native_Callback(const std::string& message);
  static void InAppPurchase(const std::string& sku);
  static void InAppRestore();
  static void FinishTransaction() {}

  static IapManager* instance();
  static const std::map<std::string, SkuInfo>& skuInfoDict();
  static FinishDelegate& purchaseFinishDelegate();
  static FinishDelegate& restoreFinishDelegate();
  static const std::string& curSkuId();
  static const std::string& curTransactionId();
  static bool restoreAction();
  static const std::string& remoteIapFile();

  void Awake() override;
  bool OnMessage(std::string_view method, const std::string& argument) override;

 private:
  static void ReadLocalIapInfo();
  static void ReadRemoteIapInfo();
  static void HandResult(std::int32_t result);
};
