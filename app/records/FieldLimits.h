#pragma once
// The longest text each form field takes, in UTF-16 code units as a text field counts them. A
// paste stops there instead of freezing the field that lays it out, and the store never refuses
// what was typed: with every field of a form at its longest, in characters of three UTF-8 bytes
// (the most one unit takes), each document the forms write stays far inside the store's limits
// (1 MiB per document, 1,048,487 bytes per text).

namespace corvane::app {

class FieldLimits {
 public:
  FieldLimits() = delete;

  // Numbers and codes: an apartment's number, floor, surface and dues, an amount, a month, a
  // year, a payment's type.
  static constexpr int kCode = 50;
  static constexpr int kPhone = 30;
  // The longest address a mail path carries.
  static constexpr int kEmail = 254;
  // A person's or a company's name, a city, a payment method, a title, a ledger heading.
  static constexpr int kName = 200;
  // One line of free text: an address, a ledger description.
  static constexpr int kLine = 500;
  static constexpr int kNotes = 5000;
  // Never stored (only its hash is), but long enough for any password manager.
  static constexpr int kPassword = 1024;
  // Longer than any value a search looks through.
  static constexpr int kSearch = 500;
};

}  // namespace corvane::app
