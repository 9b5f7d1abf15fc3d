#pragma once
// Twips (1/1440 inch) are the unit of every size and coordinate the handlers
// use. This is the one place that turns them into pixels and back, from the
// real resolution of the screen a widget is on (its logical dots per inch,
// 1440 twips to the inch; 96 dpi when there is no screen). Pixels round to the
// nearest whole pixel. w may be null: the primary screen is used.

class QWidget;

namespace orv::Twips {

double pixelsPerTwipX(const QWidget *w);
double pixelsPerTwipY(const QWidget *w);
int toPixelsX(const QWidget *w, double twips);
int toPixelsY(const QWidget *w, double twips);
double fromPixelsX(const QWidget *w, int pixels);
double fromPixelsY(const QWidget *w, int pixels);

} // namespace orv::Twips
