/*
 * Takes schedule entries apart, puts them together, checks times, and works out the next capture
 * and how long remains until it. The functions keep no state: the table, the mode and the current
 * moment come in as arguments. Times are compared as text, which gives clock order only because
 * hours and minutes have two digits: "09:30" sorts before "10:00", while "9:30" would not.
 */
#include "scheduler/capture_schedule.h"

#include <algorithm>

#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kTextoEsperando = 8;
constexpr int kTextoConfiguracion = 9;

// "HH:MM" in minutes of the day, when it reads as a time.
std::optional<int> Minutos(std::string_view hora) {
  // The check must come first, since stoi throws on text that does not begin with a number.
  // "07:30" gives 7 * 60 + 30 = 450.
  if (!EsHoraValida(hora)) return std::nullopt;
  return std::stoi(std::string(hora.substr(0, 2))) * 60 + std::stoi(std::string(hora.substr(3, 2)));
}

}  // namespace

std::string HoraDeEntrada(std::string_view entrada) { return Left(entrada, 5); }

std::string GrupoMostrado(std::string_view entrada) {
  // In "08:00 : 3" the group is the ninth character, so anything shorter ends before it.
  if (entrada.size() < 9) return "1";
  return Trim(Mid(entrada, 9));
}

int GrupoDeEntrada(std::string_view entrada) {
  // Returns 0 where GrupoMostrado shows "1" for the same short entry, so the two results are not
  // interchangeable.
  if (entrada.size() < 9) return 0;
  return EnteroLeido<int>(Val(Mid(entrada, 9)), 1, 8).value_or(0);
}

std::string ArmarEntrada(std::string_view hora, std::string_view grupo) {
  return std::string(hora) + " : " + std::string(grupo);
}

bool EsHoraValida(std::string_view t) {
  // Digits only: a time such as "ab:cd" (which reads as 00:00 by number)
  // would sit in the table and never start.
  if (t.size() != 5 || t[2] != ':') return false;
  const std::string_view h = t.substr(0, 2), m = t.substr(3, 2);
  if (!SonDigitos(h) || !SonDigitos(m)) return false;
  return Val(h) <= 23 && Val(m) <= 59;
}

std::vector<std::string> EntradasProgramadas(const TablaComunicaciones& tabla) {
  std::vector<std::string> r;
  for (const std::string& e : tabla.Entradas()) {
    // Stops and does not skip: with slots "08:00 : 1", "" and "12:00 : 1" just the first is
    // returned.
    if (e.empty()) break;
    r.push_back(e);
  }
  return r;
}

std::string HoraMinuto(const FechaHora& f) { return Format(f, "HH:nn"); }

ProximaCaptura CalcularProximaCaptura(const TablaComunicaciones& tabla, int ConstComm, const FechaHora& ahora) {
  ProximaCaptura r;
  if (ConstComm == 1) {
    // Adding 60 seconds before dropping them gives the next minute: 10:15:40 becomes "10:16".
    r.ProximaComunicacion = HoraMinuto(SumarSegundos(ahora, 60));
    r.ProximoGrupo = "1";
    return r;
  }
  std::vector<std::string> lista = EntradasProgramadas(tabla);
  r.HayCapturasProgramadas = !lista.empty();
  if (lista.empty()) return r;
  // Whole entries are sorted, so equal times are ordered by group text: of "08:00 : 3" and "08:00
  // : 1" the search below meets group 1 first.
  std::sort(lista.begin(), lista.end());
  const std::string actual = HoraMinuto(ahora);
  // The first entry later than the current minute; past the last one,
  // tomorrow's earliest.
  auto it = std::find_if(lista.begin(), lista.end(),
                         [&](const std::string& e) { return HoraDeEntrada(e) > actual; });
  // The list is known not to be empty here, so begin() is a real entry. With 08:00 and 12:00
  // scheduled, a current time of 12:00 leads back to 08:00.
  if (it == lista.end()) it = lista.begin();
  r.ProximaComunicacion = HoraDeEntrada(*it);
  r.ProximoGrupo = GrupoMostrado(*it);
  r.ListHor = std::move(lista);
  return r;
}

std::string TextoAyuda(const TablaTextos& textos, std::string_view proxima, std::string_view grupo) {
  return textos[kTextoEsperando] + "\r\n" + std::string(proxima) + "\r\n" + textos[kTextoConfiguracion] +
         std::string(grupo);
}

std::string TextoCapturaEnEspera(int idioma, std::string_view hora, std::string_view por) {
  std::string texto;
  std::string otra;
  switch (idioma) {
    case kIdiomaPortugues:
      texto = "A captura das " + std::string(hora) + " aguarda:";
      otra = "outra janela tem um comando em curso na linha";
      break;
    case kIdiomaIngles:
      texto = "The capture of " + std::string(hora) + " waits:";
      otra = "another window has a command under way on the line";
      break;
    // Any language number without a case of its own gets the Spanish text.
    default:
      texto = "La captura de las " + std::string(hora) + " espera:";
      otra = "otra ventana tiene un comando en curso en la l\xEDnea";
      break;
  }
  return texto + "\r\n" + (por.empty() ? otra : std::string(por));
}

// At 23:50:30 with "00:10" next, the target is 600 + 86400 = 87000 seconds; less 85830 that leaves
// 1170, "00:19:30". A `proxima` that is no valid time, such as an empty one, gives an empty text.
std::string TiempoRestante(const FechaHora& ahora, std::string_view proxima) {
  const auto objetivo = Minutos(proxima);
  if (!objetivo) return {};
  int64_t segundos = int64_t{*objetivo} * 60;
  // The next capture is never in the current minute: the same time is
  // tomorrow's (a single entry, just started).
  if (HoraMinuto(ahora) >= proxima) segundos += 86400;
  segundos -= ahora.hora * 3600 + ahora.minuto * 60 + ahora.segundo;
  segundos = std::max<int64_t>(segundos, 0);
  // The hours can reach 24: at 08:00:00 with "08:00" next, the full 86400 seconds remain.
  return Cero(segundos / 3600, 2) + ":" + Cero(segundos / 60 % 60, 2) + ":" + Cero(segundos % 60, 2);
}

std::string ContarComunicacionesProgramadas(const TablaComunicaciones& tabla) {
  std::string texto;
  // Entries behind an empty slot are left out here too, and an empty schedule gives an empty text.
  for (const std::string& e : EntradasProgramadas(tabla)) texto += HoraDeEntrada(e) + " ";
  return texto;
}

}  // namespace vw
