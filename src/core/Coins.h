// The coin balance: read, paid into and spent from in one place, so no reward or price can wrap
// the balance past the ends of the stored int.
#pragma once

#include <cstdint>

namespace gb {

class PlayerPrefs;

/// "Coins"; a negative stored balance, which play never writes, reads (and is stored) as 0.
int32_t CoinBalance(PlayerPrefs& prefs);
/// Adds `amount` (a reward), holding the balance at the int's top rather than wrapping.
void AddCoins(PlayerPrefs& prefs, int32_t amount);
/// Takes `price` when the balance covers it and returns true; otherwise stores nothing and returns
/// false. A negative price is a data fault: logged and refused, never paid out.
bool SpendCoins(PlayerPrefs& prefs, int32_t price);

}  // namespace gb
