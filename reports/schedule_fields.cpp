#include "reports/schedule_fields.h"

#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kInicioFranjas = 41;
constexpr int kInicioMaximos = 165;
constexpr int kLargoFranja = 16;
constexpr int kLargoMaximo = 4;
constexpr int kToleranciaTarde = 265;
constexpr int kToleranciaAnticipada = 268;
constexpr int kToleranciaExcedente = 271;
constexpr int kModulo = 274;
constexpr int kMinimo = 278;

// Rounded half to even. A field read as a number no int holds ("9e9" in
// three characters) counts as one that is no number: 0. Within int's
// limits, whole numbers both, the rounded value stays within them.
int Entero(double v) { return EnteroLeido<int>(v) ? static_cast<int>(RedondeoBancario(v)) : 0; }

}  // namespace

std::string FranjaDelDia(std::string_view horario, int diaSemana) {
  if (diaSemana < 1 || diaSemana > 7) return {};
  return Trim(Mid(horario, kInicioFranjas + kLargoFranja * (diaSemana - 1), kLargoFranja));
}

std::string FranjaDeVentana(std::string_view horario, int diaSemana) {
  std::string franja = FranjaDelDia(horario, diaSemana);
  for (int d = 1; franja.empty() && d <= 7; ++d) franja = FranjaDelDia(horario, d);
  return franja;
}

int MinutosHHMM(std::string_view t) { return Entero(Val(Left(t, 2))) * 60 + Entero(Val(Mid(t, 3, 2))); }

int GetTV(std::string_view campo) {
  if (campo.size() == 3) return Entero(Val(campo));
  if (Trim(campo).empty()) return 0;
  return Entero(Val(Left(campo, 2))) * 60 + Entero(Val(Right(campo, 2)));
}

std::string CampoMaximoDiario(std::string_view horario, int diaSemana) {
  return Mid(horario, kInicioMaximos + kLargoFranja * (diaSemana - 1), kLargoMaximo);
}

int ToleranciaLlegadaTarde(std::string_view horario) { return Entero(Val(Mid(horario, kToleranciaTarde, 3))); }
int ToleranciaSalidaAnticipada(std::string_view horario) {
  return Entero(Val(Mid(horario, kToleranciaAnticipada, 3)));
}
int ToleranciaExcedente(std::string_view horario) { return GetTV(Mid(horario, kToleranciaExcedente, 3)); }
int ModuloExcedente(std::string_view horario) { return GetTV(Mid(horario, kModulo, 4)); }
int MinimoExcedente(std::string_view horario) { return GetTV(Mid(horario, kMinimo, 4)); }

}  // namespace vw
