/*
 * Converts an attendance schedule between the editor's text boxes and one fixed-width line, and
 * checks the boxes for gaps. Packing and unpacking mirror each other over the same column layout,
 * so a change of width or order must be made on both sides. Packing validates nothing:
 * CheckSiFaltaAlgo does that separately and also fills in defaults, so it has to run first for
 * those defaults to reach the line. Its result feeds TextoFaltaHorario, which words the refusal.
 */
#include "masterdata/work_schedule.h"

#include "platform/runtime.h"

namespace vw {
namespace {

// Columns count from 1, as Mid does, and each start follows from the block before: 56 boxes of 2
// characters from 41 end at 152, the next 56 end at 264, and 3 tolerances of 3 end at 273.
constexpr int kColumnaFichadas = 41;
constexpr int kColumnaExtras = 153;
constexpr int kColumnaTolerancias = 265;
constexpr int kColumnaExtraTole = 274;

// Cuts or pads on the right to exactly `ancho` characters, so a long text loses its end instead of
// pushing the later columns along.
std::string Ancho(std::string_view texto, size_t ancho) {
  std::string t(texto.substr(0, std::min(texto.size(), ancho)));
  t.resize(ancho, ' ');
  return t;
}

// A 2-character box: two digits, or two blanks when empty.
std::string Dos(std::string_view caja) {
  // Zeros go in front and the last two characters are kept: "7" becomes "07", while "123" would
  // become "23".
  const std::string t = Trim(caja);
  return t.empty() ? std::string("  ") : Right("00" + t, 2);
}

bool Vacia(std::string_view caja) { return Trim(caja).empty(); }

}  // namespace

std::string GuardeHorario(const PantallaHorario& p) {
  std::string r = Ancho(p.DescriHorario, 30) + Ancho(p.CodeHorario, 10);
  r.reserve(kLargoHorario);
  for (const auto& c : p.Horafich) r += Dos(c);
  for (const auto& c : p.ExtraFich) r += Dos(c);
  // Tolerances are padded with blanks, not zeros, so "5" is stored as two blanks and a 5.
  for (const auto& c : p.Tole) r += Right("   " + Trim(c), 3);
  for (const auto& c : p.ExtraTole) r += Dos(c);
  return r;
}

PantallaHorario DisplayHorario(std::string_view r) {
  PantallaHorario p;
  p.DescriHorario = Trim(Mid(r, 1, 30));
  p.CodeHorario = Trim(Mid(r, 31, 10));
  for (int i = 0; i < kCamposFichada; ++i) {
    p.Horafich[static_cast<size_t>(i)] = Trim(Mid(r, kColumnaFichadas + 2 * i, 2));
    p.ExtraFich[static_cast<size_t>(i)] = Trim(Mid(r, kColumnaExtras + 2 * i, 2));
  }
  for (int i = 0; i < 3; ++i) p.Tole[static_cast<size_t>(i)] = Trim(Mid(r, kColumnaTolerancias + 3 * i, 3));
  for (int i = 0; i < 4; ++i) p.ExtraTole[static_cast<size_t>(i)] = Trim(Mid(r, kColumnaExtraTole + 2 * i, 2));
  return p;
}

std::string CodigoHorario(std::string_view registro) { return Trim(Mid(registro, 31, 10)); }

// Returns at the first fault, before any default is written, so a refused schedule leaves `p` as
// it was.
VerificacionHorario CheckSiFaltaAlgo(PantallaHorario& p) {
  using F = FaltaHorario;
  using C = CampoHorario;
  if (p.DescriHorario.empty()) return {F::Descripcion, C::Descripcion};
  if (p.CodeHorario.empty()) return {F::Codigo, C::Codigo};
  bool alguna = false;
  // Only entry and exit boxes count; a schedule with nothing but overtime is refused.
  for (const auto& c : p.Horafich) alguna = alguna || !Vacia(c);
  if (!alguna) return {F::NingunaFichada, C::Tolerancia0};

  for (int dia = 0; dia < 7; ++dia) {
    const int base = dia * kCamposDia;
    std::array<bool, 4> hora{};
    for (int t = 0; t < 4; ++t) {
      const bool h = !Vacia(p.Horafich[static_cast<size_t>(base + 2 * t)]);
      const bool m = !Vacia(p.Horafich[static_cast<size_t>(base + 2 * t + 1)]);
      // The index points at the empty half. Tuesday (day 1, base 8) with hours but no minutes in
      // its second time gives 8 + 2 + 1 = 11.
      if (h != m) return {F::HoraIncompleta, C::Fichada, base + 2 * t + (h ? 1 : 0), dia};
      hora[static_cast<size_t>(t)] = h;
    }
    for (int par = 0; par < 2; ++par) {
      const bool entra = hora[static_cast<size_t>(2 * par)];
      const bool sale = hora[static_cast<size_t>(2 * par + 1)];
      // Points at the hours box of the missing time: on Tuesday, a second entry without its exit
      // gives 8 + 4 + 2 = 14.
      if (entra != sale) return {F::ParIncompleto, C::Fichada, base + 4 * par + (entra ? 2 : 0), dia};
    }
  }

  for (auto& t : p.Tole)
    if (t.empty()) t = "0";
  if (p.ExtraTole[0].empty() && p.ExtraTole[1].empty()) {
    p.ExtraTole[0] = "00";
    p.ExtraTole[1] = "30";
  }
  // Has to follow the module's default, since it copies the module: 01:00 with no minimum gives
  // 01:00, and both empty give 00:30.
  if (p.ExtraTole[2].empty() && p.ExtraTole[3].empty()) {
    p.ExtraTole[2] = p.ExtraTole[0];
    p.ExtraTole[3] = p.ExtraTole[1];
  }
  return {};
}

namespace {

size_t Idioma(int idioma) { return idioma >= 0 && idioma <= 2 ? static_cast<size_t>(idioma) : 0; }

}  // namespace

std::string NombreDia(int dia, int idioma) {
  // Some literals are split because a hex escape takes every hex digit after it: unsplit, the
  // "bad" of "bado" would join \xE1.
  static const std::array<std::array<const char*, 7>, 3> kDias{{
      {"Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes", "S\xE1" "bado", "Domingo"},
      {"Segunda", "Ter\xE7" "a", "Quarta", "Quinta", "Sexta", "S\xE1" "bado", "Domingo"},
      {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
  }};
  if (dia < 0 || dia > 6) return "";
  return kDias[Idioma(idioma)][static_cast<size_t>(dia)];
}

std::string TextoFaltaHorario(const VerificacionHorario& v, int idioma) {
  static const std::array<std::array<const char*, 5>, 3> kTextos{{
      {"Falta la descripci\xF3n del horario", "Falta el c\xF3" "digo del horario",
       "No esta definido ning\xFAn horario de fichada",
       "tiene una hora con horas sin minutos o minutos sin horas",
       "tiene una entrada sin salida o una salida sin entrada"},
      {"Falta a descri\xE7\xE3o do hor\xE1rio", "Falta o c\xF3" "digo do hor\xE1rio",
       "Nenhum hor\xE1rio de batida est\xE1 definido",
       "tem um hor\xE1rio com horas sem minutos ou minutos sem horas",
       "tem uma entrada sem sa\xED" "da ou uma sa\xED" "da sem entrada"},
      {"The schedule's description is missing", "The schedule's code is missing",
       "No punch time is defined", "has a time with hours but no minutes or minutes but no hours",
       "has an entry without its exit or an exit without its entry"},
  }};
  const auto& t = kTextos[Idioma(idioma)];
  switch (v.falta) {
    case FaltaHorario::Nada: return "";
    case FaltaHorario::Descripcion: return t[0];
    case FaltaHorario::Codigo: return t[1];
    case FaltaHorario::NingunaFichada: return t[2];
    case FaltaHorario::HoraIncompleta: return NombreDia(v.dia, idioma) + ": " + t[3];
    case FaltaHorario::ParIncompleto: return NombreDia(v.dia, idioma) + ": " + t[4];
  }
  return "";
}

}  // namespace vw
