/*
 * Keeps the coin balance in the prefs within 0 and the int32 maximum, with both changes starting
 * from CoinBalance.
 */
#include "core/Coins.h"

#include <limits>
#include <string>

#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

int32_t CoinBalance(PlayerPrefs& prefs) {
  return StoredIntWithin(prefs, keys::Coins, 0, std::numeric_limits<int32_t>::max());
}

void AddCoins(PlayerPrefs& prefs, int32_t amount) {
  // With 2147483600 stored, a reward of 100 gives 2147483647.
  prefs.SetInt(keys::Coins, SaturatingAdd(CoinBalance(prefs), amount));
}

bool SpendCoins(PlayerPrefs& prefs, int32_t price) {
  if (price < 0) {
    log::error("a price of " + std::to_string(price) +
               " coins is negative; the purchase is refused");
    return false;
  }
  int32_t balance = CoinBalance(prefs);
  if (balance < price) return false;
  // Cannot go below 0, as price is between 0 and balance here.
  prefs.SetInt(keys::Coins, balance - price);
  return true;
}

}  // namespace gb
