#pragma once

#include "composedline.h"

#include <QtGlobal>

#include <optional>

namespace valvora
{

// A flash write that loses power half-way leaves a module that does not
// start, so a write is only begun on a supply that can carry it. Voltages are
// in hundredths of a volt, as the cable reports them.
namespace supply
{

// Below this a write is refused, and a running write gets a warning line.
constexpr quint16 refuseBelow = 1100;
// From refuseBelow up to here the supply is low: the user must confirm.
constexpr quint16 lowBelow = 1200;
// Above this (a charger in boost mode, a faulty regulator) a write is refused.
constexpr quint16 refuseAbove = 1500;

enum class Verdict { Refuse, ConfirmLow, Fine };

// No reading yet (nullopt) or 0 V (no cable reaching the ETM) refuses too:
// without a reading nothing is known about the supply.
Verdict verdict(std::optional<quint16> hundredthsOfVolt);

// The texts of the refusal and of the low-supply question.
ComposedLine refusalText(std::optional<quint16> hundredthsOfVolt);
ComposedLine lowSupplyText(quint16 hundredthsOfVolt);

// Watches the readings while a write runs and says once per drop below
// refuseBelow (re-armed by a reading back at lowBelow) that the supply is failing; the write itself
// goes on, since stopping it half-way is worse.
class WriteWatch
{
  public:
    // A line to append, or nothing. `writing` false ends the watch.
    std::optional<ComposedLine> reading(quint16 hundredthsOfVolt, bool writing);

  private:
    bool warned = false;
};

} // namespace supply
} // namespace valvora
