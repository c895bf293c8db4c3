// The checksum type chooser: a small modal window shown before the main
// window when the program is started with a file and the default action is
// "ask". The user picks one of the eleven types, "No calculate", or the last
// pick again (F2); Escape ends the program.
//
// Names. The form designer called this dialog Tfm_wybierz_algorytm and its
// buttons Button1 ... Button13; chooser_rules.cpp keeps those names in its
// button table. The members here are named for their role:
//   md4_button_ ... sha512_button_   Button1 ... Button6
//   ripemd128_button_                Button7
//   ripemd160_button_                Button8
//   haval_button_                    Button9
//   tiger_button_                    Button10
//   crc32_button_                    Button11
//   no_calculate_button_             Button12
//   last_used_button_                Button13
#pragma once

#include <array>
#include <string>

#include "startup/chooser_rules.h"
#include "win/desktop.h"
#include "win/form.h"
#include "win/handles.h"
#include "win/push_button.h"

namespace ondrix {

class ChecksumTypeChooser : public win::Form {
 public:
  // `settings_path` is the settings file the last pick is read from and
  // written to.
  ChecksumTypeChooser(win::IDesktop& desktop, std::wstring settings_path);

  // Creates the dialog hidden, centred on the screen, its size following
  // the screen's DPI. Empties ChooserPick.
  bool Create();

  // Shows the dialog and returns once a button, Escape or a system close
  // ended it. The outcome is ChooserPick, Picked() and EndedProgram().
  void ShowModal();

  // True when a button made the pick (an empty pick is "No calculate").
  bool Picked() const noexcept { return picked_; }
  // True when Escape asked the desktop to end the program.
  bool EndedProgram() const noexcept { return ended_program_; }
  // The marked button (bold and focused), or null.
  win::PushButton* MarkedButton() const noexcept { return marked_; }
  bool IsBold(const win::PushButton& button) const;

  // The pick: a display name, or empty for none.
  std::wstring ChooserPick;
  // The stored last pick as read when the dialog was shown.
  std::wstring ChooserLastUsed;

  win::PushButton md4_button_, md5_button_, sha1_button_, sha256_button_, sha384_button_, sha512_button_;
  win::PushButton ripemd128_button_, ripemd160_button_, haval_button_, tiger_button_, crc32_button_;
  win::PushButton no_calculate_button_, last_used_button_;
  // The button of a row of ChooserButtons(), by its index.
  win::PushButton& ButtonAt(std::size_t index);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void OnDpiChanged(UINT dpi, const RECT& suggested) override;

 private:
  void ReadLastUsed();
  void PlaceButtons();
  void CentreOnScreen();
  void ButtonClick(std::size_t index);
  // Escape, F2 and Enter, before the focused button sees them.
  bool PreviewKey(const MSG& msg);
  void EndModal();

  win::IDesktop& desktop_;
  std::wstring settings_path_;
  win::UniqueFont bold_font_;
  win::PushButton* marked_ = nullptr;
  bool picked_ = false;
  bool ended_program_ = false;
  bool modal_ = false;
};

}  // namespace ondrix
