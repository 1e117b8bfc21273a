#include "core/settings_reader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/settings_escape.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// A file full of odd lines gives this many warnings and then one summary.
constexpr size_t kMaxAvisos = 50;

bool Empieza(std::string_view texto, std::string_view prefijo) {
  return texto.substr(0, prefijo.size()) == prefijo;
}

bool Contiene(std::string_view texto, std::string_view buscado) {
  return texto.find(buscado) != std::string_view::npos;
}

// "[Automático]" however an editor left its accented letter: the name in
// Windows-1252, in UTF-8, or with the letter replaced by something else.
bool ContieneAutomatico(std::string_view linea) {
  auto i = linea.find("[Autom");
  while (i != std::string_view::npos) {
    const auto resto = linea.substr(i + 6);
    const auto j = resto.find("tico]");
    if (j != std::string_view::npos && j >= 1 && j <= 4) return true;
    i = linea.find("[Autom", i + 1);
  }
  return false;
}

// A number of the file. Values too large for the field are held at its
// limit instead of failing the whole reading.
int Numero(std::string_view texto, int minimo = INT_MIN, int maximo = INT_MAX) {
  const double d = Val(texto);
  if (!std::isfinite(d)) return 0;
  if (d <= minimo) return minimo;
  if (d >= maximo) return maximo;
  return static_cast<int>(RedondeoBancario(d));
}
int Numero16(std::string_view texto) { return Numero(texto, -32768, 32767); }

// The number the text holds, its blanks aside (they are nothing to the
// reading), when it is a decimal number whole: a sign, digits with a point
// among them, an exponent; nothing written is 0. Nothing when more follows
// the number ("x10" of "0x10") or no digit comes before it ("nan"): the
// reading would take a number the text does not hold.
std::optional<double> NumeroComoEscrito(std::string_view texto) {
  std::string t;
  for (char c : texto)
    if (c != ' ' && c != '\t') t += c;
  if (t.empty()) return 0.0;
  size_t i = 0;
  auto digitos = [&] {
    const size_t desde = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > desde;
  };
  if (t[i] == '+' || t[i] == '-') ++i;
  bool hay = digitos();
  if (i < t.size() && t[i] == '.') {
    ++i;
    hay = digitos() || hay;
  }
  if (!hay) return std::nullopt;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    t[i++] = 'E';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digitos()) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return std::strtod(t.c_str(), nullptr);
}

class Lector {
 public:
  Lector(ValoresAjustes& v, const FechaHora& ahora) : v_(v), ahora_(ahora) {}

  LecturaAjustes Leer(std::string_view contenido) {
    const auto lineas = PartirLineas(contenido);
    for (size_t i = 0; i < lineas.size(); ++i) {
      numero_ = i + 1;
      Linea(lineas[i]);
    }
    if (omitidos_ > 0)
      r_.avisos.push_back("... y " + std::to_string(omitidos_) + " avisos m\xE1s.");
    return std::move(r_);
  }

 private:
  void Aviso(const std::string& texto) {
    if (r_.avisos.size() < kMaxAvisos)
      r_.avisos.push_back("VornWin.ini l\xEDnea " + std::to_string(numero_) + ": " + texto);
    else
      ++omitidos_;
  }

  // A line of a section that its rules do not take: written back with it.
  void Conservar(const std::string& linea, const std::string& motivo) {
    v_.conservadas.enSeccion[static_cast<size_t>(actual_)].push_back(linea);
    Aviso(motivo + "; se conserva sin usar.");
  }

  // A line outside every known section: kept verbatim after the section it
  // followed.
  void Bloque(const std::string& linea) {
    v_.conservadas.despues[static_cast<size_t>(ancla_)].push_back(linea);
  }

  void Linea(const std::string& linea) {
    if (linea.empty()) {
      if (actual_ != Seccion::Ninguna)
        actual_ = Seccion::Ninguna;  // the empty line that closes a section
      else if (enBloque_)
        Bloque(linea);
      return;
    }
    const Seccion s = SeccionDeLinea(linea);
    if (s != Seccion::Ninguna) {
      actual_ = s;
      ancla_ = s;
      enBloque_ = false;
      if (s == Seccion::Mensajes) FechaDeMensajes(linea);
      return;
    }
    if (actual_ == Seccion::Ninguna) {
      // An unknown section, or lines left after a section's closing empty
      // line: not the program's, kept as they are.
      if (!enBloque_)
        Aviso(linea.front() == '[' ? "secci\xF3n desconocida; se conserva sin usar."
                                   : "l\xEDneas fuera de toda secci\xF3n; se conservan sin usar.");
      enBloque_ = true;
      Bloque(linea);
      return;
    }
    // Inside a known section a line beginning with "[" that names no known
    // section is an entry of that section (the program itself wrote it so).
    LineaDeSeccion(linea);
  }

  void FechaDeMensajes(const std::string& linea) {
    if (Trim(linea) == kSeccionMensajes) {
      v_.FechaMensajes = ahora_;
      return;
    }
    // "[Mensajes] yyyy/MM/dd HH:mm:ss": the numbers by their columns, any
    // separators between them.
    const std::string anio = Mid(linea, 12, 4), mes = Mid(linea, 17, 2), dia = Mid(linea, 20, 2);
    const std::string hora = Mid(linea, 23, 2), minuto = Mid(linea, 26, 2);
    std::string segundo = Mid(linea, 29, 2);
    if (segundo.empty()) segundo = "00";
    if (SonDigitos(anio) && anio.size() == 4 && SonDigitos(mes) && SonDigitos(dia) &&
        SonDigitos(hora) && SonDigitos(minuto) && SonDigitos(segundo)) {
      const FechaHora f{std::stoi(anio), std::stoi(mes),    std::stoi(dia),
                        std::stoi(hora), std::stoi(minuto), std::stoi(segundo)};
      if (EsValida(f)) {
        v_.FechaMensajes = f;
        return;
      }
    }
    v_.FechaMensajes = ahora_;
    Aviso("fecha de los mensajes ilegible; se toma la fecha actual.");
  }

  void LineaDeSeccion(const std::string& linea) {
    switch (actual_) {
      case Seccion::Automatico: Automatico(linea); break;
      case Seccion::Idioma: Idioma(linea); break;
      case Seccion::Procesos: Procesos(linea); break;
      case Seccion::RPEquipos: Agregar(v_.RelojesPresentismo, linea, kSeccionRPEquipos); break;
      case Seccion::Firmware: Agregar(v_.ModelosPorSerie, linea, kSeccionFirmware); break;
      case Seccion::ComedorValues: Comedor(linea); break;
      case Seccion::PosFReg: Agregar(v_.ListaFormatosRegistro, linea, kSeccionPosFReg); break;
      case Seccion::Empresas: Agregar(v_.TablaEmpresas, linea, kSeccionEmpresas); break;
      case Seccion::ModemCmnd: Agregar(v_.ComandosModem, linea, kSeccionModemCmnd); break;
      case Seccion::Mensajes: Mensaje(linea); break;
      case Seccion::ChCode: CambioCodigo(linea); break;
      case Seccion::SchedulP: Agregar(v_.ProgramasDependientes, linea, kSeccionSchedulP); break;
      case Seccion::Huellas: Huella(linea); break;
      case Seccion::ComuProg: Agregar(v_.ComunicacionesProgramadas, linea, kSeccionComuProg); break;
      case Seccion::Resguardos: v_.DirectorioACU = DesprotegerEntrada(linea); break;
      case Seccion::Ninguna: break;
    }
  }

  void Automatico(const std::string& linea) {
    // The key begins the line (after any blanks), so a path or a text that
    // happens to hold another key's name is never taken for that key.
    const std::string_view t = std::string_view(linea).substr(
        std::min(linea.size(), linea.find_first_not_of(' ')));
    auto valor = [&](std::string_view clave) { return t.substr(clave.size()); };
    // The whole number after the key: values of any length are kept.
    if (Empieza(t, kClaveTerminacion)) {
      v_.Terminacion = Numero16(valor(kClaveTerminacion));
    } else if (Empieza(t, kClaveEjecucion)) {
      v_.Ejecucion = Numero16(valor(kClaveEjecucion));
      if (v_.Ejecucion == 1) r_.ejecucionAutomatica = true;
    } else if (Empieza(t, kClaveReloj)) {
      v_.RelojCadaHora = Numero16(valor(kClaveReloj));
      v_.ConReloj = v_.RelojCadaHora == 1;
    } else if (Empieza(t, kClaveRedoEqui)) {
      v_.RedoEquiValor = Numero16(valor(kClaveRedoEqui));
      if (v_.RedoEquiValor == 1) v_.RedoEqui = true;
    } else if (Empieza(t, kClaveSimpleExe)) {
      v_.SimpleEXE = Numero16(valor(kClaveSimpleExe));
    } else if (Empieza(t, kClaveIntentos)) {
      v_.MaxIntentos = Acotado(t, kClaveIntentos, kIntentosPorDefecto);
    } else if (Empieza(t, kClaveConstComm)) {
      v_.ConstComm = Numero(valor(kClaveConstComm));
    } else if (Empieza(t, kClaveRTimerRS)) {
      v_.RTimerRS = Acotado(t, kClaveRTimerRS, kRTimerRSPorDefecto);
    } else if (Empieza(t, kClaveRTimerIP)) {
      v_.RTimerIP = Acotado(t, kClaveRTimerIP, kRTimerIPPorDefecto);
    } else if (Empieza(t, kClaveLimiteHis)) {
      v_.RetencionReportes = Trim(valor(kClaveLimiteHis));
    } else if (Empieza(t, kClaveUsoHorario)) {
      v_.UsoHorario = Trim(valor(kClaveUsoHorario));
    } else if (Empieza(t, kClaveFlagWrit)) {
      v_.ArchivoFlagWriting = Trim(valor(kClaveFlagWrit));
    } else if (Empieza(t, kClaveProgRuta) && !Trim(valor(kClaveProgRuta)).empty()) {
      v_.ProgramaRuta = Trim(valor(kClaveProgRuta));
    } else if (Empieza(t, kClaveProgBcast) && !Trim(valor(kClaveProgBcast)).empty()) {
      v_.ProgramaDifusion = Trim(valor(kClaveProgBcast));
    } else if (Empieza(t, kClaveProgPing) && !Trim(valor(kClaveProgPing)).empty()) {
      v_.ProgramaPing = Trim(valor(kClaveProgPing));
    } else if (Empieza(t, kClaveUsaLegaSH)) {
      v_.UsaLegaSH = true;
    } else if (Empieza(t, kClaveCifrado) && LeerCifrado(valor(kClaveCifrado))) {
      // taken; a malformed value falls through and is kept as it stood
    } else if (Empieza(t, kClavePuerto) && LeerPuerto(t.substr(kClavePuerto.size()))) {
      // taken, likewise
    } else {
      Conservar(linea, "clave desconocida en " + std::string(kSeccionAutomatico));
    }
  }

  // A wait's seconds or a session's passes: 0 to 99 (0, or nothing, takes
  // the default at the end of the reading). Outside that, even as a number
  // no int holds, or a value that is no number as written ("nan", "0x10"),
  // the default, kept to be said once in the failures log.
  int Acotado(std::string_view linea, std::string_view clave, int porDefecto) {
    const std::optional<double> d = NumeroComoEscrito(linea.substr(clave.size()));
    if (d && std::isfinite(*d) && *d > -1 && *d < kMaximoAjusteAutomatico + 1) {
      const int n = static_cast<int>(RedondeoBancario(*d));
      if (n >= 0 && n <= kMaximoAjusteAutomatico) return n;
    }
    const AjusteCorregido corregido{RTrim(linea), porDefecto};
    Aviso(corregido.linea + ": fuera de 0 a " + std::to_string(kMaximoAjusteAutomatico) + "; se usa " +
          std::to_string(porDefecto) + ".");
    auto& pendientes = v_.ajustesCorregidos;
    if (std::find(pendientes.begin(), pendientes.end(), corregido) == pendientes.end())
      pendientes.push_back(corregido);
    return porDefecto;
  }

  // "167,60,213,157": four bytes; anything else is kept as an unknown line.
  bool LeerCifrado(std::string_view texto) {
    std::array<int, 4> c{};
    size_t cantidad = 0;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
      const size_t coma = std::min(texto.find(',', inicio), texto.size());
      const std::string parte = Trim(texto.substr(inicio, coma - inicio));
      if (cantidad == c.size() || !SonDigitos(parte) || parte.size() > 3) return false;
      c[cantidad] = std::stoi(parte);
      if (c[cantidad++] > 255) return false;
      inicio = coma + 1;
    }
    if (cantidad != c.size()) return false;
    v_.ConstantesCifrado = c;
    return true;
  }

  // "<n>=<device>" with n a serial port number 1 to 19.
  bool LeerPuerto(std::string_view resto) {
    const size_t igual = resto.find('=');
    if (igual == std::string_view::npos) return false;
    const std::string numero(resto.substr(0, igual));
    const std::string dispositivo = Trim(resto.substr(igual + 1));
    if (!SonDigitos(numero) || numero.size() > 2 || dispositivo.empty()) return false;
    const int n = std::stoi(numero);
    if (n < 1 || n > kMaxPuertoSerie) return false;
    v_.DispositivosSerie[n] = dispositivo;
    return true;
  }

  void Idioma(const std::string& linea) {
    if (linea == "SP")
      r_.idioma = 0;
    else if (linea == "PT")
      r_.idioma = 1;
    else if (linea == "EN")
      r_.idioma = 2;
    else
      Conservar(linea, "idioma desconocido");
  }

  void Procesos(const std::string& linea) {
    const std::string_view clave = std::string_view(linea).substr(0, 8);
    const std::string valor = Mid(linea, 9);
    if (clave == kClaveMinModP)
      v_.MinimoExcedente = Numero(valor);
    else if (clave == kClaveMinWrkT)
      v_.ModuloExcedente = Numero(valor);
    else if (clave == kClaveTolRedo)
      v_.ToleranciaModulo = Numero(valor);
    else if (clave == kClavePriYUlt)
      v_.SoloPrimeraYUltima = Numero(valor);
    else if (clave == kClaveComedRH)
      v_.ComedorComoPresencia = Numero(valor);
    else if (clave == kClaveValeCod)
      v_.ValeCodigoFichada = Numero(valor);
    else if (clave == kClaveToleTar)
      v_.ToleranciaTarde = Numero(valor);
    else if (clave == kClaveComedMN)
      v_.ComedorDiariosAsistencia = Numero(valor);
    else if (Empieza(linea, kClaveOptiIPMem))
      v_.OptiIPMem = true;
    else if (Empieza(linea, kClaveNRCorrex))
      v_.NoResaltarCorrecciones = true;
    else
      Conservar(linea, "clave desconocida en " + std::string(kSeccionProcesos));
  }

  template <int N, int P>
  void Agregar(ListaFija<N, P>& lista, const std::string& linea, std::string_view nombre) {
    std::string entrada = DesprotegerEntrada(linea);
    if (entrada.empty()) {
      Conservar(linea, "entrada vac\xED" "a en " + std::string(nombre));
    } else if (!lista.Agregar(std::move(entrada))) {
      Conservar(linea, MensajeTablaLlena(nombre, N));
    }
  }

  // Titles keep their place: an empty title (written protected) holds its
  // number, as the canteen's price levels go by it.
  void Comedor(const std::string& linea) {
    if (titulosComedor_ >= decltype(v_.TitulosComedor)::kCapacidad) {
      Conservar(linea, MensajeTablaLlena(kSeccionComedorValues, titulosComedor_));
      return;
    }
    ++titulosComedor_;
    v_.TitulosComedor.Fijar(titulosComedor_, DesprotegerEntrada(linea));
    v_.CantTitulosComedor = titulosComedor_;
  }

  // "NN:text": message NN, so that an empty message keeps the others in
  // their places (the clocks and the card assignments go by the number).
  void Mensaje(const std::string& linea) {
    const std::string numero = linea.substr(0, 2);
    if (linea.size() >= 3 && linea[2] == ':' && SonDigitos(numero)) {
      const int n = std::stoi(numero);
      if (ListaFija<15>::Valido(n) && !mensajeLeido_[static_cast<size_t>(n)]) {
        mensajeLeido_[static_cast<size_t>(n)] = true;
        v_.MensajesReloj.Fijar(n, linea.substr(3));
        return;
      }
      Conservar(linea, "mensaje " + numero + " fuera de 01 a 15 o repetido");
      return;
    }
    Conservar(linea, "mensaje sin n\xFAmero");
  }

  void CambioCodigo(const std::string& linea) {
    const std::string entrada = DesprotegerEntrada(linea);
    const auto igual = entrada.find('=');
    if (igual == std::string::npos || igual == 0) {
      Conservar(linea, "par de c\xF3" "digos sin \"=\" o sin c\xF3" "digo");
      return;
    }
    if (!v_.TablaCambioCodigos.Agregar(entrada.substr(0, igual), entrada.substr(igual + 1)))
      Conservar(linea, MensajeTablaLlena(kSeccionChCode, TablaDeCambios::kCapacidad));
  }

  // "TituloH" & n & ":" & title: n from column 8 to the first ":".
  void Huella(const std::string& linea) {
    const auto dosPuntos = linea.find(':');
    if (dosPuntos != std::string::npos && dosPuntos > 7) {
      const std::string numero = linea.substr(7, dosPuntos - 7);
      const double d = Val(numero);
      if (d >= 1 && d <= 10 && d == std::floor(d)) {
        const int n = static_cast<int>(d);
        if (!huellaLeida_[static_cast<size_t>(n)]) {
          huellaLeida_[static_cast<size_t>(n)] = true;
          v_.TitulosHuella.Fijar(n, linea.substr(dosPuntos + 1));
          return;
        }
      }
    }
    Conservar(linea, "t\xEDtulo de huella sin n\xFAmero de 1 a 10, sin \":\" o repetido");
  }

  ValoresAjustes& v_;
  FechaHora ahora_;
  LecturaAjustes r_;
  Seccion actual_ = Seccion::Ninguna;
  Seccion ancla_ = Seccion::Ninguna;  // the last known section seen
  bool enBloque_ = false;             // lines go verbatim to conservadas.despues
  size_t numero_ = 0;
  size_t omitidos_ = 0;
  int titulosComedor_ = 0;
  std::array<bool, 16> mensajeLeido_{};
  std::array<bool, 11> huellaLeida_{};
};

}  // namespace

std::string DecodificarAjustes(std::string_view bytes) { return TextoDelSistema(bytes); }

void VaciarListasAjustes(ValoresAjustes& v) {
  v.TitulosComedor.Vaciar();
  v.ListaFormatosRegistro.Vaciar();
  v.TablaEmpresas.Vaciar();
  v.ComandosModem.Vaciar();
  v.MensajesReloj.Vaciar();
  v.TablaCambioCodigos.Vaciar();
  v.RelojesPresentismo.Vaciar();
  v.ModelosPorSerie.Vaciar();
  v.ProgramasDependientes.Vaciar();
  v.ComunicacionesProgramadas.Vaciar();
}

LecturaAjustes LeerContenidoAjustes(std::string_view contenido, ValoresAjustes& v,
                                    const FechaHora& ahora) {
  v.conservadas = {};
  return Lector(v, ahora).Leer(contenido);
}

Seccion SeccionDeLinea(std::string_view linea) {
  if (linea.empty() || linea.front() != '[') return Seccion::Ninguna;
  // The first name the line holds decides, in the order the program has
  // always tested them.
  static constexpr std::array<std::pair<Seccion, std::string_view>, 14> kOrden = {{
      {Seccion::Resguardos, kSeccionResguardos},
      {Seccion::Automatico, kSeccionAutomatico},
      {Seccion::Idioma, kSeccionIdioma},
      {Seccion::Procesos, kSeccionProcesos},
      {Seccion::ComedorValues, kSeccionComedorValues},
      {Seccion::PosFReg, kSeccionPosFReg},
      {Seccion::Empresas, kSeccionEmpresas},
      {Seccion::ModemCmnd, kSeccionModemCmnd},
      {Seccion::Mensajes, kSeccionMensajes},
      {Seccion::ChCode, kSeccionChCode},
      {Seccion::RPEquipos, kSeccionRPEquipos},
      {Seccion::Firmware, kSeccionFirmware},
      {Seccion::SchedulP, kSeccionSchedulP},
      {Seccion::Huellas, kSeccionHuellas},
  }};
  for (const auto& [s, nombre] : kOrden) {
    if (s == Seccion::Automatico ? ContieneAutomatico(linea) : Contiene(linea, nombre)) return s;
  }
  if (Contiene(linea, kSeccionComuProg)) return Seccion::ComuProg;
  return Seccion::Ninguna;
}

}  // namespace vw
