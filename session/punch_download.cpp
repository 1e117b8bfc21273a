#include "session/punch_download.h"

#include <functional>
#include <system_error>

#include "config/clock_options.h"
#include "config/configured_clock.h"
#include "core/logs.h"
#include "link/memory.h"
#include "platform/cp1252.h"
#include "platform/deferred_append.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/canteen_suffix.h"
#include "punches/capture_line.h"
#include "punches/daily_files.h"
#include "punches/mh_event_decoder.h"
#include "punches/mh_events_file.h"
#include "punches/module_image_decoder.h"
#include "punches/punch_output.h"
#include "punches/capture_files.h"
#include "punches/capture_safekeeping.h"
#include "session/late_reply_checks.h"
#include "session/memory_fault.h"
#include "punches/record_decoders.h"
#include "session/ring_reader.h"
#include "session/session_texts.h"
#include "session/unerased_notes.h"

namespace vw {

namespace {

bool LeeRegistroPorRegistro(Modelo modelo) {
  return Rasgos(modelo).lectura == LecturaFichadas::RegistroPorRegistro;
}

// What one read gathered, in clock order.
struct Lectura {
  int cantidad = 0;                  // the count of the read
  std::vector<FichadaLeida> leidas;  // each punch (or rejected record) and its lines
  // A fingerprint terminal's events that are no punches (for the events
  // file), in its order.
  std::vector<std::string> eventos;
  bool registroPorRegistro = false;
  // The first record come identical to the one before it, by its number in
  // the read (0: none).
  int64_t primeraRepetida = 0;
  // Where the read stops being sure, as an index of `leidas`: a record come
  // identical to the one before it, or one taken for the clock's sending
  // again of the one before.
  size_t dudosaDesde = SIZE_MAX;
  // Records taken for the clock's sending again of the one before.
  int reenvios = 0;
  void Dudar() { dudosaDesde = std::min(dudosaDesde, leidas.size()); }
};

// What of a read is sure. After an exchange that did not go clean, from a
// record come identical to the one before it on every record may be one
// place late: only the punches before it are.
Lectura Segura(DialogoReloj& d, const Lectura& l) {
  if (l.dudosaDesde >= l.leidas.size() || !IrregularEnDialogo(d)) return l;
  Lectura s = l;
  s.leidas.resize(s.dudosaDesde);
  return s;
}

// Two reads agree: the same records (or events) in the same order.
bool MismaLectura(const Lectura& a, const Lectura& b) {
  if (a.cantidad != b.cantidad || a.leidas.size() != b.leidas.size() || a.eventos != b.eventos) return false;
  for (size_t i = 0; i < a.leidas.size(); ++i)
    if (a.leidas[i].identidad != b.leidas[i].identidad) return false;
  return true;
}

// A punch whose date and time are possible goes to the history and the
// capture; one that is not goes to the rejected-lines log only, unless the
// way of reading keeps it in the history too.
FichadaLeida Leida(std::string identidad, const std::string& linea, const std::string& fechaHora,
                   const std::string& sufijoCaptura = "", bool rechazadaEnHistorico = false) {
  FichadaLeida f;
  f.identidad = std::move(identidad);
  if (ValidarFyH(fechaHora)) {
    f.historico = linea;
    f.captura = linea + sufijoCaptura;
  } else {
    f.rechazada = linea;
    if (rechazadaEnHistorico) f.historico = linea;
  }
  return f;
}

// Hands what was read to the punch files' road (punches/capture_safekeeping.h).
ResultadoCaptura Asegurar(DialogoReloj& d, const Lectura& l, bool completa) {
  Enlace& e = d.e();
  const EstadoEnlace& s = d.s();
  ContextoCaptura cx{e.entorno,
                     e.espera,
                     d.cx.escritor,
                     e.ajustes.TablaCambioCodigos,
                     e.ajustes.ArchivoFlagWriting,
                     e.ajustes.DirectorioACU,
                     d.cx.servicios.escritor,
                     d.cx.servicios.Separar};
  CapturaReloj c{d.guardado()};
  c.SerieReloj = s.SerieReloj;
  c.opciones = LeerReloj(d.guardado()).opciones;
  c.modelo = s.ModeloReloj;
  c.identificacion = s.IdentReloj.texto;
  c.estado = s.EstadoReloj.texto;
  c.completa = completa;
  c.leidas = l.leidas;
  c.tarjetaPartida = d.TarjetaPartida;
  c.digitosTarjeta = s.DigitosTarjeta;
  c.conPerdidas = !d.EsModulo();
  const ResultadoCaptura r = AsegurarCaptura(cx, c);
  AvisarRegistroSinBorrar(d, r);
  return r;
}

void FinDescarga(DialogoReloj& d) {
  d.cx.vista.Archivo("");
  FinPaso(d);
}

// A read that cannot go on: the dialogue fails, what is sure of the read
// goes to the history file, nothing else is written and nothing will be
// erased.
void FallarDescarga(DialogoReloj& d, const Lectura& l, NotaSesion motivo) {
  Asegurar(d, Segura(d, l), false);
  d.cx.vista.Estado(TextoNota(d, motivo));
  d.RespuestaOk = false;
  Fallar(d, std::move(motivo));
  FinDescarga(d);
}

// The operator's abort: what is sure of the read goes to the history file.
void AbandonarDescarga(DialogoReloj& d, const Lectura& l) {
  Asegurar(d, Segura(d, l), false);
  Fallar(d, NotaReloj(d, Nota::AbandonadoEnLectura));
}

// A read whose exchanges did not all go clean holding a record come
// identical to the one before it: a real double punch (the same card twice
// in one minute) or a record taken twice, which one read cannot tell
// apart. The clock is read once more (`releer`, which says itself why it
// failed): a second read whose exchanges all went clean is the read; one
// that did not must add up by itself (`cuadra`) and give the same records.
// Otherwise nothing is erased, and the report says why.
bool Confirmada(DialogoReloj& d, Lectura& l, Nota nota, const std::function<bool(Lectura&)>& releer,
                const std::function<bool(const Lectura&)>& cuadra) {
  if (l.primeraRepetida == 0 || !IrregularEnDialogo(d)) return true;
  const int64_t antes = d.s().tardias.irregulares;
  Lectura otra;
  otra.registroPorRegistro = l.registroPorRegistro;
  if (!releer(otra)) return false;
  const bool limpia = d.s().tardias.irregulares == antes;
  if (!limpia && !cuadra(otra)) return false;
  if (!limpia && !MismaLectura(l, otra)) {
    FallarDescarga(d, l, NotaReloj(d, nota, false, Trim(Str(l.primeraRepetida))));
    return false;
  }
  GrabarTrace(d.e().entorno, "Reloj " + d.s().SerieReloj + ": el registro " + Trim(Str(l.primeraRepetida)) +
                                 " lleg\xF3 igual al anterior; una segunda lectura " +
                                 (limpia ? "sin errores de comunicaci\xF3n" : "dio las mismas fichadas") +
                                 " lo confirma");
  l = std::move(otra);
  return true;
}

// The read stops short: abandoned when the operator aborted, failed with
// `motivo` otherwise.
void Interrumpir(DialogoReloj& d, const Lectura& l, NotaSesion motivo) {
  if (Abortado(d))
    AbandonarDescarga(d, l);
  else
    FallarDescarga(d, l, std::move(motivo));
}

// Looked at before each exchange of the read: false, and the read
// abandoned, once the operator aborted.
bool SigueLectura(DialogoReloj& d, const Lectura& l) {
  if (!Abortado(d)) return true;
  AbandonarDescarga(d, l);
  return false;
}

// A check of the read after a late reply (late_reply_checks.h): true when
// it adds up; otherwise the read fails, or is abandoned, and says why.
bool Cuadra(DialogoReloj& d, const Lectura& l, const std::optional<NotaSesion>& motivo) {
  if (!motivo) return true;
  Interrumpir(d, l, *motivo);
  return false;
}

// Clock memory from `desde`, `bytes` long, in 16-byte blocks; `tomar` gets
// each block's address and bytes in order. A block that cannot be read
// stops the read, failed with `ilegible` and the block's address.
bool LeerBloques(DialogoReloj& d, const Lectura& l, int64_t desde, int64_t bytes, Nota ilegible,
                 const std::function<void(int64_t direccion, std::string bloque)>& tomar) {
  for (int64_t a = desde; a < desde + bytes; a += 16) {
    if (!SigueLectura(d, l)) return false;
    std::string hex;
    if (!LeerBloqueDialogo(d, a, hex)) {
      Interrumpir(d, l, NotaReloj(d, ilegible, true, DireccionHex16(a)));
      return false;
    }
    tomar(a, BytesDeHex(hex));
  }
  return true;
}

// The menus whose first price a canteen clock's punches carry. A menu file
// that cannot be read leaves the punches without it, and the report says so.
MenusComedor MenusDeComedor(DialogoReloj& d) {
  if (!Rasgos(d.s().ModeloReloj).comedor || (d.Opciones() & OpcionEquipoComedor) == 0) return {};
  const ArchivoMenus archivo = LeerArchivoMenus(d.e().entorno);
  if (archivo.estado == EstadoArchivoMenus::Ilegible)
    Avisar(d, NotaReloj(d, Nota::MenuesComedorIlegibles, false, std::string(kArchivoMenusComedor)));
  return MenusComedor(archivo.lineas);
}

// How the records of a transfer are read and turned into capture lines.
struct Transferencia {
  int ancho = 0;
  std::string campoReloj;
  const MenusComedor& menus;
};

// Frames a record's number may get as the clock's sending again of the one
// before (after a lost ACK) before the read gives up on it.
constexpr int kReenviosPorRegistro = 5;

// Record by record: one answer frame per record after the command "0". A
// punch out of sequence is appended to `errores` (none: not again) as it
// is met. Nothing when every announced record came; otherwise why the
// transfer stopped (the caller ends the read).
std::optional<NotaSesion> LeerRegistrosEn(DialogoReloj& d, Lectura& l, const Transferencia& t, AnexoArchivo* errores) {
  const Entorno& entorno = d.e().entorno;
  const FechasPc pc = FechasParaAnio(entorno.tiempo.Ahora());
  const int total = static_cast<int>(d.m().FichadasEnReloj);
  std::string previo = d.m().UltimoBorrado;
  std::string anterior;
  int reenvios = 0;
  l.registroPorRegistro = true;
  for (int i = 1; i <= total; ++i) {
    if (Abortado(d)) return NotaReloj(d, Nota::AbandonadoEnLectura);
    std::string respuesta;
    if (!RecibirDialogo(d, "0", t.ancho + 13, respuesta))
      return NotaReloj(d, Nota::LecturaCortada, true,
                       d.t()[i == 1 ? texto_sesion::EquipoBloqueado : texto_sesion::SeCortoLaTransmision]);
    const std::string datos = respuesta.substr(1, static_cast<size_t>(t.ancho + 10));
    if (i > 1 && datos == anterior) {
      // The record before, come after a wait that brought nothing and the
      // PC's asking again (NAK): the clock sending it again, as the ACK of
      // it was lost. Taken so; were it a real double punch whose first
      // sending was lost, the clock runs out of records one early and the
      // transfer is cut short.
      if (d.ultimo.silencios > 0 && reenvios < kReenviosPorRegistro) {
        ++reenvios;
        ++l.reenvios;
        l.Dudar();
        --i;
        continue;
      }
      // The same record twice in a row (the same card, code and minute): a
      // real double punch, or, once an exchange did not go clean, a record
      // taken twice. The read goes on; what it means is told at its end.
      if (l.primeraRepetida == 0) l.primeraRepetida = i;
      l.Dudar();
    }
    reenvios = 0;
    anterior = datos;
    ++l.cantidad;
    d.cx.vista.PasanDatos(l.cantidad, 18, 1);
    const RegistroFrame r = DecodificarRegistro(datos, t.ancho, t.campoReloj, pc);
    if (i > 1 && FueraDeSecuencia(r.sello, previo)) {
      d.DumpPendiente = true;
      d.MotivoDump = d.t()[texto_sesion::FueraDeSecuencia];
      if (errores) errores->Agregar(LineaFueraDeSecuencia(l.cantidad, datos));
    }
    previo = r.sello;
    // A line with an impossible date goes nowhere but the rejected-lines
    // log: in the history, a recovery would bring it back as a punch. The
    // record as the clock sent it tells it from the others.
    l.leidas.push_back(Leida(datos, r.linea, r.fechaHora, SufijoComedorRegistro(t.menus, r.codigo)));
    d.cx.vista.Progreso(std::min(100, 100 * i / total));
  }
  return std::nullopt;
}

// One transfer (its command "0" sent first unless `enviado`): nothing when
// every announced record came, otherwise why it stopped. A transfer cut
// short after records taken for the clock's sending again is made once
// more: one of them may have been a real double punch whose first sending
// was lost, and the clock then ran out of records one early.
std::optional<NotaSesion> Transferir(DialogoReloj& d, Lectura& l, const Transferencia& t, AnexoArchivo* errores,
                                     bool enviado) {
  for (int vez = 0;; ++vez) {
    if (!enviado && !Enviar(d, "0"))
      return NotaReloj(d, Nota::LecturaCortada, true, d.t()[texto_sesion::ComandoNoContestado]);
    enviado = false;
    Lectura lectura;
    std::optional<NotaSesion> corte = LeerRegistrosEn(d, lectura, t, vez == 0 ? errores : nullptr);
    l = std::move(lectura);
    if (!corte || vez > 0 || l.reenvios == 0 || Abortado(d)) return corte;
  }
}

// A reply that came late during the transfer may have made the clock do a
// command twice: start the transfer over, or send a record again that was
// taken for the next one. Once the last announced record is in, whatever
// more the clock sends says the read does not add up, and nothing is
// erased.
bool SinRegistrosDeMas(DialogoReloj& d, const Lectura& l) {
  std::string sobrante;
  if (!Cuadra(d, l, DescartarPendientes(d, sobrante))) return false;
  if (sobrante.empty()) return true;
  FallarDescarga(d, l, NotaReloj(d, Nota::RegistrosDeMas, false, Trim(Str(d.m().FichadasEnReloj))));
  return false;
}

// After an exchange that did not go clean (a silence, part of a frame, a
// NAK, a frame sent again or of the wrong length, a late reply), a
// transfer adds up when nothing more came and the clock still counts what
// it counted when the read began.
bool TransferenciaCuadra(DialogoReloj& d, const Lectura& l) {
  return !IrregularEnDialogo(d) || (SinRegistrosDeMas(d, l) && Cuadra(d, l, ComprobarCuenta(d)));
}

// The whole transfer, its "0" sent: "Errores.dat" is made durable once,
// when the reading ends, before anything is erased. The transfer must add
// up, and a record come identical to the one before it after an exchange
// that did not go clean is confirmed by a second transfer.
bool LeerRegistros(DialogoReloj& d, Lectura& l, const Transferencia& t) {
  AnexoArchivo errores(d.e().entorno.Archivo(kArchivoErroresSecuencia));
  const std::optional<NotaSesion> corte = Transferir(d, l, t, &errores, true);
  if (!errores.Asegurar()) Avisar(d, NotaReloj(d, Nota::ErroresNoEscrito));
  if (corte) {
    Interrumpir(d, l, *corte);
    return false;
  }
  if (!TransferenciaCuadra(d, l)) return false;
  auto releer = [&](Lectura& otra) {
    const std::optional<NotaSesion> c = Transferir(d, otra, t, nullptr, false);
    if (c) Interrumpir(d, otra, *c);
    return !c;
  };
  return Confirmada(d, l, Nota::FichadaRepetida, releer, [&](const Lectura& otra) { return TransferenciaCuadra(d, otra); });
}

// The NW ring, from the transmit pointer to the end pointer the opening read.
bool LeerAnilloNw(DialogoReloj& d, Lectura& l, int ancho,
                  const std::string& campoReloj) {
  const auto segmentos = SegmentosAnilloNw(d.anilloNw.transmision, d.anilloNw.fin);
  const int64_t total = BytesSegmentos(segmentos);
  if (total % 6 != 0) {
    FallarDescarga(d, l, NotaReloj(d, Nota::AnilloIncompleto));
    return false;
  }
  std::string texto;
  std::vector<MemoriaTomada> bloques;
  for (const SegmentoMemoria& s : segmentos) {
    std::string parte;
    auto tomar = [&](int64_t a, std::string bloque) {
      bloques.push_back({a, std::move(bloque)});
      parte += bloques.back().bytes;
      if (static_cast<int64_t>(parte.size()) > s.bytes) parte.resize(static_cast<size_t>(s.bytes));
      d.cx.vista.PasanDatos(static_cast<int64_t>(bloques.size()), 18, 1);
      const auto leidos = static_cast<int64_t>(texto.size() + parte.size());
      d.cx.vista.Progreso(static_cast<int>(leidos * 100 / total));
    };
    if (!LeerBloques(d, l, s.desde, s.bytes, Nota::BloqueAnilloIlegible, tomar)) return false;
    texto += parte;
  }
  d.cx.vista.MostrarEnvio(false);
  d.cx.vista.Progreso(0);
  if (IrregularEnDialogo(d) && !Cuadra(d, l, ComprobarAnilloNw(d, bloques))) return false;
  const DecodificacionNw dec = DecodificarAnilloNw(texto, d.anilloNw.anio, d.anilloNw.mes, ancho, campoReloj);
  d.AnioFichada = dec.anio;
  d.MesFichada = dec.mes;
  for (const LineaNw& n : dec.lineas) {
    // The NW records carry no check of their own: a date that cannot exist
    // is kept out of the punch file and the history as for the other
    // clocks read record by record.
    l.leidas.push_back(Leida(n.linea, n.linea, n.fechaHora));
    ++l.cantidad;
  }
  d.m().FichadasEnReloj = l.cantidad;
  d.cx.vista.Acumuladas(Trim(Str(static_cast<int64_t>(l.cantidad))));
  return true;
}

// A fingerprint terminal: its events one by one, punches to the capture and
// the history, the others aside for the events file. A terminal that stops
// answering ends the read short.
bool LeerEventosHuellaEn(DialogoReloj& d, Lectura& l, const std::string& campoReloj) {
  const int64_t total = static_cast<int64_t>(d.m().FichadasEnReloj);
  std::string anterior;
  for (int64_t i = 0; i < total; ++i) {
    if (!SigueLectura(d, l)) return false;
    const EventoTerminal ev = d.cx.servicios.huellas->GetEventos(d.e(), d.indice, i, campoReloj, d.cx.cancelar);
    Anotar(d, ev.resultado);
    if (!SigueLectura(d, l)) return false;
    // A terminal that stops answering ends the read; the count then tells
    // it is short, and nothing is erased.
    if (!ev.resultado) break;
    // The same record twice in a row (the same second, user and code): a
    // real double punch, or, once an exchange did not go clean, an event's
    // record taken for the next one's. Told at the end of the read.
    if (!ev.registro.empty() && ev.registro == anterior) {
      if (l.primeraRepetida == 0) l.primeraRepetida = i;
      l.Dudar();
    }
    anterior = ev.registro;
    // The terminal's events in its order: each punch is one of the punches
    // read; the others go to the events file.
    if (EsFichadaMH(ev.linea))
      l.leidas.push_back({ev.linea, ev.linea, ev.linea, ""});
    else
      l.eventos.push_back(ev.linea);
    ++l.cantidad;
    d.cx.vista.PasanDatos(l.cantidad, 18, 1);
    d.cx.vista.Progreso(static_cast<int>(std::min<int64_t>(100, 100 * (i + 1) / total)));
  }
  return true;
}

// A read that came out whole, with an event come identical to the one
// before it after an exchange that did not go clean, is confirmed by a
// second read of the events.
bool LeerEventosHuella(DialogoReloj& d, Lectura& l, const std::string& campoReloj) {
  if (!LeerEventosHuellaEn(d, l, campoReloj)) return false;
  const int64_t total = static_cast<int64_t>(d.m().FichadasEnReloj);
  if (l.cantidad != total) return true;  // short: the count says so
  auto releer = [&](Lectura& otra) {
    if (!LeerEventosHuellaEn(d, otra, campoReloj)) return false;
    if (otra.cantidad == total) return true;
    FallarDescarga(d, l, NotaReloj(d, Nota::LecturaIncompleta, false, Trim(Str(static_cast<int64_t>(otra.cantidad))),
                                   Trim(Str(total))));
    return false;
  };
  return Confirmada(d, l, Nota::RegistroRepetido, releer, [](const Lectura&) { return true; });
}

// A clock behind an Ethernet module: its memory 0x8000-0xFFFF, decoded.
bool LeerImagenModulo(DialogoReloj& d, Lectura& l) {
  const Entorno& entorno = d.e().entorno;
  // The two halves, 0x8000-0xBFFF and 0xC000-0xFFFF, as the decoder takes them.
  std::string imagenes[2];
  int bloques = 0;
  auto tomar = [&](int64_t a, std::string bloque) {
    d.cx.vista.PasanDatos(++bloques, 18, 1);
    imagenes[a < 0xC000 ? 0 : 1] += bloque;
    d.cx.vista.Progreso(static_cast<int>((a - 0x8000) * 100 / 32768));
  };
  if (!LeerBloques(d, l, 0x8000, 0x8000, Nota::BloqueModuloIlegible, tomar)) return false;
  if (!ReemplazarArchivo(entorno.Archivo(kArchivoMemoFich), imagenes[0] + imagenes[1]))
    Avisar(d, NotaReloj(d, Nota::MemoFichNoEscrito));
  const ResultadoDecodificacion dec =
      DecodificarMemoria(ImagenDeBytes(imagenes[0]), ImagenDeBytes(imagenes[1]), d.s().ModeloReloj,
                         d.s().DireccionModulo, entorno.tiempo.Ahora());
  if (!dec.familiaConocida) {
    FallarDescarga(d, l, NotaReloj(d, Nota::ModeloSinLectura, false, std::string(NombreModelo(d.s().ModeloReloj))));
    return false;
  }
  for (const std::string& p : dec.problemas) GrabarError(entorno, "DecodificarMemoria", 0, p);
  // An image that is not sound as a whole (its size, header or pointers)
  // cannot say which punches it holds: nothing is taken and nothing erased.
  // Records it could not turn into punches are kept whole in the
  // rejected-lines log, as impossible dates of other clocks are.
  if (!dec.ImagenSana()) {
    FallarDescarga(d, l, NotaReloj(d, Nota::BloqueModuloIlegible, false, "8000-FFFF"));
    return false;
  }
  if (IrregularEnDialogo(d)) {
    const std::string imagen = imagenes[0] + imagenes[1];
    std::vector<MemoriaTomada> usada;
    for (const ResultadoDecodificacion::Rango& u : dec.usado)
      usada.push_back({u.desde, imagen.substr(u.desde - 0x8000, u.hasta - u.desde + 1)});
    if (!Cuadra(d, l, ComprobarImagenModulo(d, usada))) return false;
  }
  // No history line for a clock behind a module.
  for (const ResultadoDecodificacion::Entrada& e : dec.orden) {
    FichadaLeida f;
    if (e.rechazado)
      f.rechazada = LineaRegistroRechazado(dec.rechazados[e.indice]);
    else
      f.captura = dec.lineas[e.indice];
    f.identidad = e.rechazado ? f.rechazada : f.captura;
    l.leidas.push_back(std::move(f));
  }
  l.cantidad = dec.fichadas;
  d.m().FichadasEnReloj = l.cantidad;
  return true;
}

}  // namespace

ResultadoSeparacionSesion EsperarSeparacion(FuenteTiempo& tiempo, BombaEventos& bomba,
                                      const std::function<bool()>& terminada, double segundos) {
  const int64_t inicio = tiempo.Milisegundos();
  const int64_t limite = static_cast<int64_t>(segundos * 1000);
  while (true) {
    bomba.Procesar();
    if (terminada()) return {true, ""};
    if (tiempo.Milisegundos() - inicio >= limite)
      return {false, "la separaci\xF3n no termin\xF3 en " + Trim(Str(static_cast<int64_t>(segundos))) + " segundos"};
    tiempo.Dormir(10);
  }
}

void DescargarFichadas(DialogoReloj& d) {
  auto& s = d.s();
  auto& vista = d.cx.vista;
  const Entorno& entorno = d.e().entorno;
  ResultadoEquipo& r = d.resultado;
  d.descargaEjecutada = true;
  r.descargaEjecutada = true;
  d.CantidadLeida = 0;
  Lectura l;

  const bool eventosHuella = Rasgos(s.ModeloReloj).lectura == LecturaFichadas::EventosHuella;
  if (eventosHuella && !d.cx.servicios.huellas) {
    FallarDescarga(d, l, NotaReloj(d, Nota::RelojDeHuella));
    return;
  }
  // An NW clock whose ring block could not be read cannot say what it holds.
  if (d.EsNw() && !(d.anilloNw.leido)) {
    FallarDescarga(d, l, NotaReloj(d, Nota::BloqueControlIlegible));
    return;
  }
  // Nothing is read from a clock that gave no count: nothing of it is at
  // risk, and nothing will be erased.
  if (d.sinCuentaDeFichadas) {
    vista.Estado(TextoNota(d, NotaReloj(d, Nota::SinCuentaDeFichadas)));
    r.fichadasAseguradas = true;
    return;
  }
  if (d.m().FichadasEnReloj == 0) {
    // A record of punches saved by an earlier session speaks of punches the
    // clock no longer holds.
    SinFichadasEnReloj(entorno, s.SerieReloj);
    vista.Estado("No hay registros");
    d.descargaSegura = true;
    r.fichadasAseguradas = true;
    return;
  }
  vista.MostrarCaptura(true);
  vista.Archivo(s.ArchivoFichadas);
  d.DumpPendiente = false;
  const MenusComedor menus = MenusDeComedor(d);

  const bool anilloVorn = d.e().ajustes.OptiIPMem && Rasgos(s.ModeloReloj).anilloEnMemoria;
  const bool modulo = d.EsModulo();
  const std::string campoReloj = CampoRelojNumerico(s.SerieReloj);
  if (!anilloVorn && !modulo && LeeRegistroPorRegistro(s.ModeloReloj)) {
    if (!Enviar(d, "0"))
      return Interrumpir(d, l, NotaReloj(d, Nota::LecturaCortada, true, d.t()[texto_sesion::ComandoNoContestado]));
  }
  const int64_t inicio = entorno.tiempo.Milisegundos();
  vista.Estado(d.t()[texto_sesion::LeyendoRegistraciones]);
  const int ancho = AnchoTarjeta(s.ModeloReloj, s.DigitosTarjeta, LeerReloj(d.guardado()).formato);
  vista.Progreso(0);
  EsperaComunica(d, 0.5);
  vista.MostrarEnvio(true);

  bool leido = false;
  if (anilloVorn) {
    LecturaAnillo a = Capture_Memoria_de_PtXmt_a_PtFin(d, static_cast<int>(d.m().FichadasEnReloj));
    if (!SigueLectura(d, l)) return;
    if (!a.ok) return FallarDescarga(d, l, a.motivo);
    l.leidas = std::move(a.leidas);
    l.cantidad = a.contados;
    leido = true;
  } else if (modulo) {
    leido = LeerImagenModulo(d, l);
  } else if (LeeRegistroPorRegistro(s.ModeloReloj)) {
    leido = LeerRegistros(d, l, Transferencia{ancho, campoReloj, menus});
  } else if (d.EsNw()) {
    leido = LeerAnilloNw(d, l, ancho, campoReloj);
  } else if (eventosHuella) {
    leido = LeerEventosHuella(d, l, campoReloj);
  } else {
    leido = true;  // a model whose punches this program does not know how to read
  }
  if (!leido) return;
  vista.MostrarEnvio(false);
  d.CantidadLeida = l.cantidad;

  const double segundos = static_cast<double>(entorno.tiempo.Milisegundos() - inicio) / 1000.0;
  d.m().MinutosTransmision = static_cast<int64_t>(segundos / 60);
  d.m().SegundosTransmision = RedondeoBancario(segundos) % 60;
  if (!d.cx.sesion.HayCapturasProgramadas && !d.e().interruptores.Minimizado) d.e().vista.Pitido();

  if (l.cantidad != d.m().FichadasEnReloj) {
    FallarDescarga(d, l,
                   NotaReloj(d, Nota::LecturaIncompleta, false, Trim(Str(static_cast<int64_t>(l.cantidad))),
                             Trim(Str(d.m().FichadasEnReloj))));
    if (d.DumpPendiente) GrabarDump(d);
    return;
  }
  // A terminal's other events are kept before its punches, so that no stop
  // loses them (those an earlier session kept before it stopped short of
  // the erase are not kept twice); when they cannot be, the terminal keeps
  // them all.
  const bool eventosGuardados =
      GuardarEventosMH(entorno, l.eventos, campoReloj, SinBorrarDe(entorno, s.SerieReloj).has_value());
  ResultadoCaptura a = Asegurar(d, l, true);
  d.RespuestaOk = true;
  if (a.seguro && !eventosGuardados) {
    a.seguro = false;
    Fallar(d, NotaReloj(d, Nota::EventosNoGuardados, false, std::string(kArchivoEventosMH)));
  }
  if (!a.historico) {
    FallarDescarga(d, Lectura{}, NotaReloj(d, Nota::HistoricoNoEscrito));
    return;
  }
  if (l.registroPorRegistro && l.cantidad > 0) {
    const CambioLista c = QuitarDeListaFallas(entorno, s.SerieReloj);
    if (c.cambio) AvisarEquiposARestaurar(d);
  }
  if (a.separacionAnteriorBorrada) Avisar(d, NotaReloj(d, Nota::SeparacionAnteriorBorrada, false, a.archivoFichadas));
  if (a.separacion) {
    if (!a.separacionDisponible)
      Avisar(d, NotaReloj(d, Nota::SeparacionNoDisponible, false, s.ArchivoFichadas));
    else if (!a.separado.terminada)
      Avisar(d, NotaReloj(d, Nota::SeparacionNoTerminada, false, a.separado.motivo));
  }
  if (a.seguro && !a.enPerdidas) {
    if (!a.diarios.ok)
      Avisar(d, NotaReloj(d, Nota::DiariosIncompletos, false,
                          Trim(Str(static_cast<int64_t>(a.diarios.lineasPerdidas)))));
    if (!a.perdidasActualizadas) Avisar(d, NotaReloj(d, Nota::PerdidasNoActualizado));
  }
  if (a.enPerdidas) {
    // The clock was communicated: its punches are safe, though not where
    // they should be. The report and the failures log say where they are.
    r.enPerdidas = true;
    Avisar(d, NotaReloj(d, Nota::FichadasEnPerdidas, false, a.archivoFichadas, a.falloArchivo));
  } else if (!a.seguro) {
    if (!a.rechazadasGuardadas && !a.rechazadasAlHistorico)
      Fallar(d, NotaReloj(d, Nota::RechazadasSinGuardar));
    else if (a.capturaNoEscrita)
      Fallar(d, NotaReloj(d, Nota::CapturaNoEscrita, false, std::string(kArchivoCaptura)));
    else
      Fallar(d, NotaReloj(d, Nota::FichadasSinGuardar, false, a.archivoFichadas, a.falloArchivo));
  }

  r.fichadasRechazadas = a.rechazadas;
  if (a.rechazadasAlHistorico) Avisar(d, NotaReloj(d, Nota::BadRegisNoEscrito));
  if (a.rechazadas > 0 && a.rechazadasGuardadas)
    Avisar(d, NotaReloj(d, d.EsModulo() ? Nota::RegistrosModuloRechazados : Nota::FichadasRechazadas, false,
                        Trim(Str(static_cast<int64_t>(a.rechazadas)))));
  if (d.DumpPendiente) GrabarDump(d);

  d.descargaSegura = a.seguro;
  r.fichadasAseguradas = a.seguro;
  // Only a read that ended with its punches safe tells how many it read.
  if (a.seguro) r.fichadasLeidas = l.cantidad;
  if (!a.seguro) d.RespuestaOk = false;
  FinDescarga(d);
}

}  // namespace vw
