#pragma once
// What the files of the report window share: its fixed text numbers and the
// small conversions between the month sheet and Qt's widgets.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <cstdint>
#include <string>

#include "core/texts/tabla_textos.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_translations.h"
#include "reports/month_sheet.h"

namespace vw::listados {

inline constexpr int kTextoSinLegajos = 1197;
inline constexpr int kTextoLimiteColumnas = 591;
inline constexpr int kTextoFiltroTexto = 1034;
inline constexpr int kTextoIntervaloInvalido = 806;
inline constexpr const char* kSeccionVarios = "Varios";
inline constexpr const char* kClaveTLR = "TLR";

inline QString Q(const std::string& t) { return QStringDeWin1252(t); }

// A colour of the sheet (0xBBGGRR, or 0x800000nn for system colour nn).
inline QColor ColorQt(uint32_t v, const QPalette& paleta) {
  if (v & 0x80000000u) {
    switch (v & 0xFF) {
      case 0x18: return paleta.color(QPalette::ToolTipBase);
      case 0x0F: return paleta.color(QPalette::Button);
      case 0x12: return paleta.color(QPalette::ButtonText);
      default: return paleta.color(QPalette::Base);
    }
  }
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

inline Qt::Alignment AlineacionColumna(int c) {
  if (c == kColumnaNormales || c == kColumnaExcedentes) return Qt::AlignRight | Qt::AlignVCenter;
  return Qt::AlignCenter;
}

inline bool EsColumnaFichada(int c) { return c >= 1 && c <= kFichadasPorDia; }

// The width a column needs for its title to show whole, also when the
// header draws it in bold (the title over the current cell).
inline int AnchoTitulo(const QHeaderView& encabezado, const QString& titulo) {
  QFont negrita = encabezado.font();
  negrita.setBold(true);
  const int margen = encabezado.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &encabezado);
  return QFontMetrics(negrita).horizontalAdvance(titulo) + 2 * margen + 6;
}

// The calendars speak the program's language, not the system's.
inline QLocale LocalIdioma(int idioma) { return LocalDeIdioma(idioma); }

}  // namespace vw::listados
