#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace orv::Twips {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double FallbackDpi = 96.0;

// The screen the widget is shown on; a widget not yet shown reports the screen
// it would open on, and without any widget the primary screen stands in.
const QScreen *screenOf(const QWidget *w)
{
    if (w)
        if (const QScreen *s = w->screen())
            return s;
    return QGuiApplication::primaryScreen();
}

double dpiX(const QWidget *w)
{
    const QScreen *s = screenOf(w);
    const double dpi = s ? s->logicalDotsPerInchX() : 0.0;
    return dpi > 0.0 ? dpi : FallbackDpi;
}

double dpiY(const QWidget *w)
{
    const QScreen *s = screenOf(w);
    const double dpi = s ? s->logicalDotsPerInchY() : 0.0;
    return dpi > 0.0 ? dpi : FallbackDpi;
}

} // namespace

double pixelsPerTwipX(const QWidget *w) { return dpiX(w) / TwipsPerInch; }
double pixelsPerTwipY(const QWidget *w) { return dpiY(w) / TwipsPerInch; }

int toPixelsX(const QWidget *w, double twips) { return int(std::lround(twips * pixelsPerTwipX(w))); }
int toPixelsY(const QWidget *w, double twips) { return int(std::lround(twips * pixelsPerTwipY(w))); }

double fromPixelsX(const QWidget *w, int pixels) { return pixels / pixelsPerTwipX(w); }
double fromPixelsY(const QWidget *w, int pixels) { return pixels / pixelsPerTwipY(w); }

} // namespace orv::Twips
