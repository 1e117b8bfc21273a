#include "session/memory_fault.h"

#include <system_error>

#include "session/restore_list.h"
#include "link/identification.h"
#include "link/memory.h"
#include "link/parameter_files.h"
#include "platform/hex_digits.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "session/session_texts.h"
#include "platform/text_file.h"
#include "session/clock_dialogue.h"

namespace vw {

namespace {

bool Existe(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

bool Reescribir(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  if (!lineas.empty()) return EscribirLineas(archivo, lineas);
  std::error_code ec;
  std::filesystem::remove(archivo, ec);
  return !ec;
}

bool SoloHex(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (ValorDigitoHex(c) < 0) return false;
  return true;
}

// A memory-write line of a backup or of the emergency file goes to the clock
// only when it is an address and data in hexadecimal: a hand-edited file
// cannot become another command.
bool EnviarEscritura(DialogoReloj& d, const std::string& linea) {
  if (!SoloHex(linea) || linea.size() < 6) {
    Avisar(d, NotaReloj(d, Nota::LineaEmergenciaNoEnviada, false, linea));
    return false;
  }
  return Enviar(d, "W" + linea);
}

}  // namespace

CambioLista AgregarAListaFallas(const Entorno& entorno, std::string_view serie) {
  CambioLista r;
  const auto ruta = entorno.Archivo(kArchivoEquiposARestaurar);
  std::vector<std::string> lineas;
  if (Existe(ruta)) {
    auto leidas = LeerLineas(ruta);
    if (!leidas) {
      r.ok = false;
      return r;
    }
    lineas = std::move(*leidas);
  }
  for (const std::string& l : lineas)
    if (Trim(l) == Trim(serie)) return r;
  lineas.emplace_back(serie);
  r.ok = EscribirLineas(ruta, lineas);
  r.cambio = r.ok;
  return r;
}

CambioLista QuitarDeListaFallas(const Entorno& entorno, std::string_view serie) {
  CambioLista r;
  const auto ruta = entorno.Archivo(kArchivoEquiposARestaurar);
  if (!Existe(ruta)) return r;
  auto lineas = LeerLineas(ruta);
  if (!lineas) {
    r.ok = false;
    return r;
  }
  std::vector<std::string> quedan;
  for (const std::string& l : *lineas)
    if (Trim(l) != Trim(serie)) quedan.push_back(l);
  if (quedan.size() == lineas->size() && !quedan.empty()) return r;
  r.ok = Reescribir(ruta, quedan);
  r.cambio = r.ok;
  return r;
}

void AvisarEquiposARestaurar(DialogoReloj& d) {
  if (!d.cx.servicios.MostrarEquiposARestaurar) return;
  auto mensajes = MostrarEquiposARestaurar(d.e().entorno, d.t());
  // No list left: no clock awaits a restore, so no message stays.
  d.cx.servicios.MostrarEquiposARestaurar(mensajes ? *mensajes : std::vector<std::string>{});
}

bool EnListaFallas(const Entorno& entorno, std::string_view serie) {
  const auto ruta = entorno.Archivo(kArchivoEquiposARestaurar);
  if (!Existe(ruta)) return false;
  const auto lineas = LeerLineas(ruta);
  if (!lineas) return false;
  for (const std::string& l : *lineas)
    if (Trim(l) == Trim(serie)) return true;
  return false;
}

namespace {

// Reads [desde, hasta) into dump lines; false when the range was not read
// whole (blocks given up, or the operator's abort).
bool LeerRangoDump(DialogoReloj& d, int64_t desde, int64_t hasta, std::vector<std::string>& lineas) {
  d.cx.vista.MostrarEnvio(true);
  OpcionesVolcado op;
  op.intentosPorBloque = kFallosSeguidosDump;
  op.cancelado = [&] { return Abortado(d); };
  op.trasFallo = [&] { EsperarVivo(d, 2); };
  op.leido = [&](int64_t a) { d.cx.vista.Progreso(static_cast<int>(100 * (a - desde) / (hasta - desde))); };
  op.vuelta = [&](int64_t a) { d.cx.vista.PasanDatos(a / 16, 16, 1); };
  const bool completo = VolcarRango(
      [&](int64_t a) -> std::optional<std::string> {
        std::string hex;
        if (LeerBloqueDialogo(d, a, hex)) return hex;
        return std::nullopt;
      },
      desde, hasta, op, lineas);
  d.cx.vista.MostrarEnvio(false);
  d.cx.vista.Progreso(0);
  return completo;
}

}  // namespace

// True when the dump holds every block it was asked for and is on disk.
static bool GrabarDumpCompleto(DialogoReloj& d, bool anilloEntero) {
  d.DumpPendiente = false;
  if (!d.ok) return false;
  const Entorno& entorno = d.e().entorno;
  d.cx.vista.Progreso(0);
  d.cx.vista.MostrarCaptura(true);
  const std::string nombre = NombreDump(entorno, SerieDelReloj(d.s()));
  AnotarFalla(d, Format(entorno.tiempo.Ahora(), "dd/MM/yyyy hh:mm") + " : " + d.t()[texto_sesion::EnviarAProveedor] + nombre);
  d.cx.vista.Archivo(nombre + ": " + d.MotivoDump);
  std::vector<std::string> lineas =
      EncabezadoDump(entorno.tiempo.Ahora(), std::string(NombreModelo(d.s().ModeloReloj)), d.MotivoDump,
                     d.guardado());
  const Volcado volcado = Rasgos(d.s().ModeloReloj).volcado;
  const int64_t fin = anilloEntero ? 0x10000 : (d.e().interruptores.ModoDemo ? 0xFFF0 : 0x9300);
  bool completo = true;
  if (volcado == Volcado::Anillo) {
    completo = LeerRangoDump(d, 0x8000, fin, lineas);
  } else if (volcado == Volcado::Nw) {
    completo = LeerRangoDump(d, 0x1000, 0x1FF0, lineas);
    completo = completo && LeerRangoDump(d, 0x8000, fin, lineas);
  }
  bool escrito = false;
  if (!nombre.empty()) {
    escrito = EscribirLineas(entorno.Archivo(nombre), lineas);
    if (!escrito) Avisar(d, NotaReloj(d, Nota::DumpNoEscrito, false, nombre));
  } else {
    Avisar(d, NotaReloj(d, Nota::SinNombreDump, false, SerieDelReloj(d.s())));
  }
  d.cx.vista.Estado("");
  d.cx.vista.Archivo("");
  d.cx.vista.MostrarCaptura(false);
  return completo && escrito;
}

void GrabarDump(DialogoReloj& d) { GrabarDumpCompleto(d, false); }

namespace {

// The note that says why a backup was passed over.
NotaSesion NotaDeRespaldoPasado(DialogoReloj& d, const std::string& archivo, const RevisionRespaldo& r) {
  switch (r.defecto) {
    case DefectoRespaldo::Ilegible: return NotaReloj(d, Nota::RespaldoIlegible, false, archivo);
    case DefectoRespaldo::Vacio: return NotaReloj(d, Nota::RespaldoVacio, false, archivo);
    case DefectoRespaldo::FaltaLinea: return NotaReloj(d, Nota::RespaldoSinLinea, false, archivo, r.etiqueta);
    case DefectoRespaldo::LineaDanada: return NotaReloj(d, Nota::RespaldoLineaDanada, false, archivo, r.etiqueta);
    case DefectoRespaldo::LineaRepetida: return NotaReloj(d, Nota::RespaldoLineaRepetida, false, archivo, r.etiqueta);
    case DefectoRespaldo::LineaAjena:
      return NotaReloj(d, Nota::RespaldoLineaAjena, false, archivo, std::to_string(r.linea));
    case DefectoRespaldo::Ninguno: break;
  }
  return {};
}

// The clock's newest whole backup (escrituras: its block's lines), and
// why each newer one was passed over.
struct RespaldoElegido {
  std::string nombre;  // "" none is whole
  std::vector<std::string> escrituras;
  std::vector<NotaSesion> pasados;
};

RespaldoElegido ElegirRespaldo(DialogoReloj& d) {
  RespaldoElegido e;
  const std::vector<RangoRespaldo> rangos = RangosDelReloj(d);
  for (const std::string& archivo : d.RespaldosAnteriores) {
    RevisionRespaldo r = RevisarRespaldo(d.e().entorno, archivo, rangos, d.t());
    if (r.defecto == DefectoRespaldo::Ninguno) {
      e.nombre = archivo;
      e.escrituras = std::move(r.escrituras);
      return e;
    }
    e.pasados.push_back(NotaDeRespaldoPasado(d, archivo, r));
  }
  return e;
}

// One note: the backups passed over, then what the clock got instead.
void AvisarRespaldosPasados(DialogoReloj& d, std::vector<NotaSesion> pasados, NotaSesion enSuLugar) {
  if (pasados.empty()) return;
  NotaSesion nota = std::move(pasados.front());
  for (size_t i = 1; i < pasados.size(); ++i) nota.siguen.push_back(std::move(pasados[i]));
  nota.siguen.push_back(std::move(enSuLugar));
  Avisar(d, std::move(nota));
}

void ReponerRespaldo(DialogoReloj& d, const std::vector<std::string>& escrituras) {
  for (const std::string& l : escrituras) {
    if (Abortado(d)) return;
    EnviarEscritura(d, l);
  }
  if (d.e().ajustes.RedoEqui) {
    const std::string& direccion = d.e().interruptores.DireccionRedoEqui;
    Enviar(d, "W" + (direccion.empty() ? std::string(kDireccionRedoEquiPorDefecto) : direccion) + "434A43");
  }
}

// The clock's entry leaves the list. An entry an earlier version made under
// the modules' common address goes with it when it can only be this
// clock's; when it may be another's it stays, and the report says so.
void QuitarPropiaDeListaFallas(DialogoReloj& d) {
  const Entorno& entorno = d.e().entorno;
  CambioLista c = QuitarDeListaFallas(entorno, SerieDelReloj(d.s()));
  switch (ComunDeModulosPara(d.e().config, d.indice)) {
    case ComunDeModulos::DelReloj: {
      const CambioLista comun = QuitarDeListaFallas(entorno, kDireccionModulos);
      c.ok = c.ok && comun.ok;
      c.cambio = c.cambio || comun.cambio;
      break;
    }
    case ComunDeModulos::Indistinto:
      if (EnListaFallas(entorno, kDireccionModulos))
        Avisar(d, NotaReloj(d, Nota::FallaComunSinQuitar, false, std::string(kArchivoEquiposARestaurar),
                            std::string(kDireccionModulos)));
      break;
    case ComunDeModulos::NoAplica:
      break;
  }
  if (!c.ok) Avisar(d, NotaReloj(d, Nota::VornWErrNoActualizado));
  if (c.cambio) AvisarEquiposARestaurar(d);
}

// The new backup, named as the clock's by its line and location.
void GrabarRespaldo(DialogoReloj& d) {
  if (d.RespaldoNuevo.empty()) return;
  const ResultadoArchivo r =
      GrabarRespaldoParametros(d.e(), d.indice, d.RespaldoNuevo, d.s().ModeloReloj, d.cx.cancelar);
  // A model that keeps no backup wrote none: a file of that name is older.
  if (!r.ok || Rasgos(d.s().ModeloReloj).respaldo == Respaldo::SinArchivo) return;
  const RelojSinBorrar reloj = d.SinBorrar();
  NombrarDueno(d.e().entorno, d.RespaldoNuevo, reloj.serie, reloj.linea, reloj.ubicacion);
}

void EstadoSano(DialogoReloj& d) {
  const Modelo modelo = d.s().ModeloReloj;
  if (Rasgos(modelo).rehabilitable) QuitarPropiaDeListaFallas(d);
  GrabarRespaldo(d);
}

void FallaMemoriaComun(DialogoReloj& d) {
  const Entorno& entorno = d.e().entorno;
  const CambioLista c = AgregarAListaFallas(entorno, SerieDelReloj(d.s()));
  if (!c.ok) Avisar(d, NotaReloj(d, Nota::VornWErrNoActualizado));
  if (c.cambio) AvisarEquiposARestaurar(d);
  d.MotivoDump = d.t()[texto_sesion::ErrorDeMemoria];
  d.cx.vista.Estado(d.t()[texto_sesion::DumpOcasionadoPor] + d.MotivoDump);
  GrabarDump(d);
  d.cx.vista.Estado(d.t()[texto_sesion::RehabilitandoEquipo]);
  Enviar(d, d.t()[texto_sesion::ComandoRehabilitar]);
  if (Abortado(d)) return;
  // Only a whole backup is written back: one cut short or damaged would
  // leave the clock's block part written. The newest whole one of the
  // clock's own goes instead, and the report says which and why.
  RespaldoElegido elegido = ElegirRespaldo(d);
  if (!elegido.nombre.empty()) {
    AvisarRespaldosPasados(d, std::move(elegido.pasados),
                           NotaReloj(d, Nota::RespaldoEnteroRepuesto, false, elegido.nombre));
    ReponerRespaldo(d, elegido.escrituras);
  } else {
    // A block another clock of its serial, or behind a module, may have
    // left there is never written back: the clock goes back to its
    // standard values instead.
    AvisarRespaldosPasados(d, std::move(elegido.pasados), NotaReloj(d, Nota::RespaldoNingunoEntero));
    if (!d.RespaldoAjeno.empty())
      Avisar(d, d.RespaldoAjenoComun
                    ? NotaReloj(d, Nota::RespaldoComunNoRepuesto, false, d.RespaldoAjeno)
                    : NotaReloj(d, Nota::RespaldoIndistintoNoRepuesto, false, d.RespaldoAjeno, SerieDelReloj(d.s())));
    Enviar(d, d.t()[texto_sesion::ComandoInicializar]);
    if (Abortado(d)) return;
    EsperaComunica(d, 1);
    GrabarRespaldo(d);
  }
}

bool Imprimible(std::string_view t) {
  for (char c : t)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  return !t.empty();
}

void FallaMemoriaNw(DialogoReloj& d) {
  const std::string tipo = d.s().IdentReloj.fallaNw;
  if (tipo == d.t()[texto_sesion::FallaNwPunteros]) d.MotivoDump = d.t()[texto_sesion::ErrorDePunteros];
  else if (tipo == "02") d.MotivoDump = d.t()[texto_sesion::ErrorEnMensajes];
  else if (tipo == d.t()[texto_sesion::FallaNwParametros]) d.MotivoDump = d.t()[texto_sesion::ErrorEnParametros];
  // A kind of fault with no name of its own: the dump still says why it
  // was taken, and which kind the clock gave (when it is printable: it
  // becomes part of a line of the file).
  else d.MotivoDump = d.t()[texto_sesion::ErrorDeMemoria] + (Imprimible(tipo) ? " " + tipo : "");
  d.cx.vista.Estado(d.t()[texto_sesion::DumpOcasionadoPor] + d.MotivoDump);
  // Rewriting the pointers empties the ring: its punches are then only in
  // the dump, so the dump takes the whole ring and must be complete first.
  const bool punteros = tipo == d.t()[texto_sesion::FallaNwPunteros];
  const bool dumpCompleto = GrabarDumpCompleto(d, punteros);
  d.cx.vista.Estado(d.t()[texto_sesion::RehabilitandoEquipo]);
  EsperaComunica(d, 1);
  if (punteros) {
    if (!dumpCompleto) {
      Fallar(d, NotaReloj(d, Nota::FallaPunteros));
      return;
    }
    if (d.reidentificaciones >= 1) {
      Fallar(d, NotaReloj(d, Nota::SigueFallaPunteros));
      return;
    }
    for (int n : texto_sesion::EscriturasPunterosNw) Enviar(d, d.t()[n]);
    if (Abortado(d)) return;
    ++d.reidentificaciones;
    d.ForzarBorrado = true;
    Inicializacion(d);
  } else if (tipo == "02") {
    for (int n : texto_sesion::EscriturasMensajesNw) {
      Enviar(d, d.t()[n]);
      if (Abortado(d)) return;
    }
  }
}

}  // namespace

std::vector<RangoRespaldo> RangosDelReloj(const DialogoReloj& d) {
  return RangosRespaldo(d.s().ModeloReloj, d.EsModulo());
}

void ManejarEstadoMemoria(DialogoReloj& d) {
  if (d.EstadoMemoria != "2") {
    EstadoSano(d);
    return;
  }
  d.ForzarBorrado = true;
  d.cx.sesion.HuboFalla = true;
  if (d.EsNw())
    FallaMemoriaNw(d);
  else
    FallaMemoriaComun(d);
}

void Emergencia(DialogoReloj& d) {
  const std::string nombre = Trim(d.guardado()[campo::NumeroSerie]) + d.t()[texto_sesion::ArchivoEmergencia];
  const auto ruta = d.e().entorno.Archivo(nombre);
  if (!Existe(ruta)) return;
  const auto lineas = LeerLineas(ruta);
  if (!lineas) return;
  for (const std::string& l : *lineas) EnviarEscritura(d, l);
}

}  // namespace vw
