/*
 * Draws owner-drawn flat buttons: line-art glyphs laid out on a 16-unit grid and scaled to the
 * box, a hover or pressed highlight, an icon or glyph placed left of the caption, and a focus
 * rectangle. FlatButton creates a BS_OWNERDRAW BUTTON. Its WM_DRAWITEM and BN_CLICKED
 * notifications come back through OnReflected, which routes them to Draw and Click. Hover state
 * comes from WM_MOUSEMOVE and TrackMouseEvent's WM_MOUSELEAVE. Each setter invalidates the
 * control, so the next paint shows the new state.
 */
#include "win/flat_button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "win/handles.h"

namespace ondrix::win {

namespace {

// Glyph coordinates are in a 16 x 16 design grid, mapped onto the box.
struct Grid {
  // left and top are the pixel corner of the square drawing area, and unit is the number of pixels
  // per grid step.
  int left, top;
  double unit;
  // Example: side 32 gives unit 2, so grid x 7.1 becomes 14.2 and rounds to left + 14.
  int X(double gx) const { return left + static_cast<int>(std::lround(gx * unit)); }
  int Y(double gy) const { return top + static_cast<int>(std::lround(gy * unit)); }
  POINT P(double gx, double gy) const { return {X(gx), Y(gy)}; }
};

// Maps the grid points in order and draws them as one open line with the selected pen.
void Polyline(HDC dc, const Grid& g, std::initializer_list<std::pair<double, double>> points) {
  std::vector<POINT> pts;
  for (auto [x, y] : points) pts.push_back(g.P(x, y));
  ::Polyline(dc, pts.data(), static_cast<int>(pts.size()));
}

// Closed shape; it is filled only when a case has selected a brush, since DrawGlyph starts with
// NULL_BRUSH.
void Polygon(HDC dc, const Grid& g, std::initializer_list<std::pair<double, double>> points) {
  std::vector<POINT> pts;
  for (auto [x, y] : points) pts.push_back(g.P(x, y));
  ::Polygon(dc, pts.data(), static_cast<int>(pts.size()));
}

void Rect(HDC dc, const Grid& g, double l, double t, double r, double b) {
  ::Rectangle(dc, g.X(l), g.Y(t), g.X(r), g.Y(b));
}

void Ellipse(HDC dc, const Grid& g, double l, double t, double r, double b) {
  ::Ellipse(dc, g.X(l), g.Y(t), g.X(r), g.Y(b));
}

// Ok and Calculate draw in green, Error and Cancel in red, Warning in orange and Info in blue;
// every other glyph uses `fallback`, the ink the caller passed.
COLORREF AccentOf(Glyph glyph, COLORREF fallback) {
  switch (glyph) {
    case Glyph::Ok: return RGB(0x1E, 0x8E, 0x3E);
    case Glyph::Error: return RGB(0xD0, 0x21, 0x21);
    case Glyph::Warning: return RGB(0xE0, 0x8A, 0x00);
    case Glyph::Info: return RGB(0x1F, 0x6F, 0xC5);
    case Glyph::Calculate: return RGB(0x1E, 0x8E, 0x3E);
    case Glyph::Cancel: return RGB(0xD0, 0x21, 0x21);
    default: return fallback;
  }
}

}  // namespace

void DrawGlyph(HDC dc, Glyph glyph, const RECT& box, COLORREF color) {
  if (glyph == Glyph::None) return;
  // The glyph is drawn on the largest centred square. Example: a 40 x 24 box gives side 24, an
  // 8-pixel left offset, unit 1.5 and stroke 2.
  const int side = std::min(box.right - box.left, box.bottom - box.top);
  if (side < 4) return;
  const Grid g{box.left + (box.right - box.left - side) / 2, box.top + (box.bottom - box.top - side) / 2, side / 16.0};
  const COLORREF accent = AccentOf(glyph, color);
  const int stroke = std::max(1, static_cast<int>(std::lround(side / 12.0)));
  const LOGBRUSH lb{BS_SOLID, accent, 0};
  // A geometric pen with round caps and joins keeps thick strokes from ending square. The pen and
  // brush are declared before the selection guards, so the guards restore the old objects before
  // these are destroyed.
  UniquePen pen(::ExtCreatePen(PS_SOLID | PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND, static_cast<DWORD>(stroke),
                               &lb, 0, nullptr));
  UniqueBrush fill(::CreateSolidBrush(accent));
  SelectObjectGuard select_pen(dc, pen.Get());
  // With the null brush, shapes are outlines; a case fills only while its own guard holds the
  // solid brush.
  SelectObjectGuard select_brush(dc, ::GetStockObject(NULL_BRUSH));
  // The fill mode is set to WINDING here and restored after the switch.
  const int old_mode = ::SetPolyFillMode(dc, WINDING);

  switch (glyph) {
    case Glyph::Info: {
      Ellipse(dc, g, 1.5, 1.5, 14.5, 14.5);
      Polyline(dc, g, {{8, 7}, {8, 11.5}});
      // The guard's scope ends with the case, so only the dot is filled.
      SelectObjectGuard dot(dc, fill.Get());
      Ellipse(dc, g, 7.1, 3.9, 8.9, 5.7);
      break;
    }
    case Glyph::Gear: {
      const double cx = 8, cy = 8;
      // Eight spokes, one every 45 degrees, each running from radius 4.6 to 6.6 around the centre.
      for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        Polyline(dc, g, {{cx + 4.6 * std::cos(a), cy + 4.6 * std::sin(a)}, {cx + 6.6 * std::cos(a), cy + 6.6 * std::sin(a)}});
      }
      Ellipse(dc, g, 3.2, 3.2, 12.8, 12.8);
      Ellipse(dc, g, 6.2, 6.2, 9.8, 9.8);
      break;
    }
    case Glyph::ArrowUp:
      Polyline(dc, g, {{3, 10.5}, {8, 5.5}, {13, 10.5}});
      break;
    case Glyph::ArrowDown:
      Polyline(dc, g, {{3, 5.5}, {8, 10.5}, {13, 5.5}});
      break;
    case Glyph::Open:
      // The folder's back outline, then the open front flap as a closed shape over it.
      Polyline(dc, g, {{1.5, 13}, {1.5, 3}, {6, 3}, {7.5, 4.5}, {13, 4.5}, {13, 7}});
      Polygon(dc, g, {{1.5, 13}, {4, 7}, {15, 7}, {12.5, 13}});
      break;
    case Glyph::Save:
      Polygon(dc, g, {{2, 2}, {12, 2}, {14, 4}, {14, 14}, {2, 14}});
      Rect(dc, g, 5, 2, 11, 6);
      Rect(dc, g, 4.5, 9, 11.5, 14);
      break;
    case Glyph::Copy:
      Rect(dc, g, 5.5, 5.5, 14, 14.5);
      Polyline(dc, g, {{10.5, 3.5}, {10.5, 1.5}, {2, 1.5}, {2, 11}, {3.5, 11}});
      break;
    case Glyph::Paste:
    case Glyph::Clipboard:
      Polygon(dc, g, {{5, 2.5}, {2.5, 2.5}, {2.5, 14.5}, {13.5, 14.5}, {13.5, 2.5}, {11, 2.5}});
      Rect(dc, g, 5.5, 1, 10.5, 4.5);
      // Paste and Clipboard share the board; Paste adds a downward arrow.
      if (glyph == Glyph::Paste) Polyline(dc, g, {{8, 7}, {8, 12}, {6, 10}, {8, 12}, {10, 10}});
      break;
    case Glyph::Ok:
      Polyline(dc, g, {{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}});
      break;
    case Glyph::Error:
      Polyline(dc, g, {{3.5, 3.5}, {12.5, 12.5}});
      Polyline(dc, g, {{12.5, 3.5}, {3.5, 12.5}});
      break;
    case Glyph::Warning:
      Polygon(dc, g, {{8, 1.5}, {15, 14}, {1, 14}});
      Polyline(dc, g, {{8, 6}, {8, 9.5}});
      // A segment only 0.2 units long shows as a round dot, drawn by the pen's round caps.
      Polyline(dc, g, {{8, 11.8}, {8, 12}});
      break;
    case Glyph::Document:
      Polygon(dc, g, {{3, 1.5}, {10, 1.5}, {13, 4.5}, {13, 14.5}, {3, 14.5}});
      Polyline(dc, g, {{5.5, 7}, {10.5, 7}});
      Polyline(dc, g, {{5.5, 9.5}, {10.5, 9.5}});
      Polyline(dc, g, {{5.5, 12}, {9, 12}});
      break;
    case Glyph::Calculate: {
      SelectObjectGuard solid(dc, fill.Get());
      Polygon(dc, g, {{4, 2.5}, {13.5, 8}, {4, 13.5}});
      break;
    }
    case Glyph::Cancel: {
      {
        SelectObjectGuard solid(dc, fill.Get());
        Ellipse(dc, g, 1.5, 1.5, 14.5, 14.5);
      }
      // A thin cross on small discs, so the two bars stay apart at 96 DPI.
      const int cross_width = std::max(1, static_cast<int>(std::lround(side / 10.0)));
      const LOGBRUSH white{BS_SOLID, RGB(0xFF, 0xFF, 0xFF), 0};
      UniquePen cross(::ExtCreatePen(PS_SOLID | PS_GEOMETRIC | PS_ENDCAP_ROUND, static_cast<DWORD>(cross_width),
                                     &white, 0, nullptr));
      SelectObjectGuard cross_pen(dc, cross.Get());
      Polyline(dc, g, {{5, 5}, {11, 11}});
      Polyline(dc, g, {{11, 5}, {5, 11}});
      break;
    }
    case Glyph::None:
      break;
  }
  ::SetPolyFillMode(dc, old_mode);
}

// The caption colour starts as the system's button text colour.
FlatButton::FlatButton() { SetFontColor(::GetSysColor(COLOR_BTNTEXT)); }

bool FlatButton::Create(Control& parent, Glyph glyph, std::wstring_view caption, const Bounds& bounds, bool visible) {
  glyph_ = glyph;
  // BS_OWNERDRAW makes the control ask for WM_DRAWITEM, which reaches Draw through OnReflected.
  return CreateChild(parent, L"BUTTON", BS_OWNERDRAW | (visible ? WS_VISIBLE : 0), 0, caption, bounds);
}

void FlatButton::SetGlyph(Glyph glyph) {
  glyph_ = glyph;
  Invalidate();
}

void FlatButton::SetIcon(HICON icon) {
  icon_ = icon;
  Invalidate();
}

void FlatButton::SetCaption(std::wstring_view caption) {
  Control::SetCaption(caption);
  Invalidate();
}

// A disabled button does nothing, whether clicked or pressed by its key.
void FlatButton::Click() {
  if (!Enabled()) return;
  if (OnClick) OnClick();
}

LRESULT FlatButton::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // Tracking is requested once per entry; WM_MOUSELEAVE clears hovered_, so the next move asks
      // again.
      if (!hovered_) {
        hovered_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Hwnd(), 0};
        ::TrackMouseEvent(&track);
        Invalidate();
      }
      break;
    case WM_MOUSELEAVE:
      hovered_ = false;
      Invalidate();
      break;
    case WM_LBUTTONDBLCLK:
      // A quick second click is a click, not a double click.
      msg = WM_LBUTTONDOWN;
      break;
    case WM_ERASEBKGND:
      // The background is not erased here, because Draw fills the whole rectangle itself.
      return 1;
    default:
      break;
  }
  // Every message, with a double click rewritten as a press, goes on to the base control.
  return Control::HandleMessage(msg, wparam, lparam);
}

bool FlatButton::OnReflected(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (msg == WM_DRAWITEM) {
    Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    result = TRUE;
    return true;
  }
  // A click the control reports goes through Click, which a disabled button
  // ignores: a press queued before the button was disabled does nothing.
  if (msg == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    Click();
    return true;
  }
  return Control::OnReflected(msg, wparam, lparam, result);
}

void FlatButton::Draw(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rc = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  ::FillRect(dc, &rc, BackgroundBrush());
  // The highlight shows only while enabled: a darker blue when pressed, a lighter one when just
  // hovered.
  if ((hovered_ || pressed) && !disabled) {
    UniqueBrush highlight(::CreateSolidBrush(pressed ? RGB(0xB8, 0xD4, 0xF0) : RGB(0xDC, 0xEA, 0xF8)));
    UniqueBrush frame(::CreateSolidBrush(RGB(0x7A, 0xA7, 0xD9)));
    ::FillRect(dc, &rc, highlight.Get());
    ::FrameRect(dc, &rc, frame.Get());
  }
  const std::wstring caption = Caption();
  const int height = rc.bottom - rc.top;
  // Example: height 24 gives pad 4; a height under 12 still gets pad 2.
  const int pad = std::max(2, height / 6);
  RECT picture{rc.left + pad, rc.top + pad, rc.right - pad, rc.bottom - pad};
  // With a caption, the picture shrinks to a square at the left. Example: a 100 x 24 button gets a
  // 16 x 16 picture from x 4 to 20, and the text starts at 24.
  if (!caption.empty() && (glyph_ != Glyph::None || icon_ != nullptr)) {
    picture.right = picture.left + (picture.bottom - picture.top);
  }
  const COLORREF ink = disabled ? ::GetSysColor(COLOR_GRAYTEXT) : FontColor();
  // An icon takes precedence over a glyph and is drawn at its full colours, centred in the square.
  if (icon_ != nullptr) {
    const int side = std::min(picture.right - picture.left, picture.bottom - picture.top);
    ::DrawIconEx(dc, picture.left + (picture.right - picture.left - side) / 2,
                 picture.top + (picture.bottom - picture.top - side) / 2, icon_, side, side, 0, nullptr, DI_NORMAL);
  } else if (glyph_ != Glyph::None) {
    DrawGlyph(dc, glyph_, picture, disabled ? ink : FontColor());
  }
  if (!caption.empty()) {
    RECT text = rc;
    if (glyph_ != Glyph::None || icon_ != nullptr) text.left = picture.right + pad;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ink);
    // Falls back to the stock GUI font when no font was set.
    SelectObjectGuard font(dc, Font() ? static_cast<HGDIOBJ>(Font()) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  }
  // The focus rectangle, inset 2 pixels, is skipped when the system asks to hide focus cues.
  if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = rc;
    ::InflateRect(&focus, -2, -2);
    ::DrawFocusRect(dc, &focus);
  }
}

}  // namespace ondrix::win
