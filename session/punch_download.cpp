#include "session/punch_download.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include "config/clock_options.h"
#include "config/configured_clock.h"
#include "core/logs.h"
#include "link/identification.h"
#include "link/memory.h"
#include "platform/cp1252.h"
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
#include "session/event_read.h"
#include "session/kept_for_clock.h"
#include "session/late_reply_checks.h"
#include "session/punch_read.h"
#include "session/ring_recovery.h"
#include "session/record_transfer.h"
#include "session/memory_fault.h"
#include "session/module_erase.h"
#include "session/module_recovery.h"
#include "punches/record_decoders.h"
#include "session/ring_reader.h"
#include "session/session_texts.h"
#include "session/unerased_notes.h"

namespace vw {

namespace {

bool LeeRegistroPorRegistro(Modelo modelo) {
  return Rasgos(modelo).lectura == LecturaFichadas::RegistroPorRegistro;
}

// Clock memory from `desde`, `bytes` long, in 16-byte blocks; `tomar` gets
// each block's address and bytes in order. A block that cannot be read
// stops the read, failed with `ilegible` and the block's address.
bool LeerBloques(DialogoReloj& d, const LecturaReloj& l, int64_t desde, int64_t bytes, Nota ilegible,
                 const std::function<void(int64_t direccion, std::string bloque)>& tomar) {
  for (int64_t a = desde; a < desde + bytes; a += 16) {
    if (!SigueLectura(d, l)) return false;
    std::string hex;
    if (!LeerBloqueDialogo(d, a, hex)) {
      InterrumpirDescarga(d, l, NotaReloj(d, ilegible, true, DireccionHex16(a)));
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

// The NW ring, from the transmit pointer to the end pointer the opening read.
bool LeerAnilloNw(DialogoReloj& d, LecturaReloj& l, int ancho,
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
  if (IrregularEnDialogo(d) && !LecturaCuadra(d, l, ComprobarAnilloNw(d, bloques))) return false;
  const DecodificacionNw dec = DecodificarAnilloNw(texto, d.anilloNw.anio, d.anilloNw.mes, ancho, campoReloj);
  d.AnioFichada = dec.anio;
  d.MesFichada = dec.mes;
  for (const LineaNw& n : dec.lineas) {
    // The NW records carry no check of their own: a date that cannot exist
    // is kept out of the punch file and the history as for the other
    // clocks read record by record.
    l.leidas.push_back(FichadaLeidaDe(n.linea, n.linea, n.fechaHora));
    ++l.cantidad;
  }
  d.m().FichadasEnReloj = l.cantidad;
  d.cx.vista.Acumuladas(Trim(Str(static_cast<int64_t>(l.cantidad))));
  return true;
}

// A clock behind an Ethernet module: its memory 0x8000-0xFFFF, decoded.
bool LeerImagenModulo(DialogoReloj& d, LecturaReloj& l) {
  const Entorno& entorno = d.e().entorno;
  d.imagenModulo.reset();
  d.memoriaModulo.clear();
  // The two halves, 0x8000-0xBFFF and 0xC000-0xFFFF, as the decoder takes them.
  std::string imagenes[2];
  int bloques = 0;
  auto tomar = [&](int64_t a, std::string bloque) {
    d.cx.vista.PasanDatos(++bloques, 18, 1);
    imagenes[a < 0xC000 ? 0 : 1] += bloque;
    d.cx.vista.Progreso(static_cast<int>((a - 0x8000) * 100 / 32768));
  };
  // The image's header, read after this, says where the ring ends: what
  // comes after it the erase takes unread.
  d.msFinLectura = entorno.tiempo.Milisegundos();
  if (!LeerBloques(d, l, 0x8000, 0x8000, Nota::BloqueModuloIlegible, tomar)) return false;
  if (!ReemplazarArchivo(entorno.Archivo(kArchivoMemoFich), imagenes[0] + imagenes[1]))
    Avisar(d, NotaReloj(d, Nota::MemoFichNoEscrito));
  const ResultadoDecodificacion dec = DecodificarImagen(d, ImagenDeBytes(imagenes[0]), ImagenDeBytes(imagenes[1]));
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
    if (!LecturaCuadra(d, l, ComprobarImagenModulo(d, usada))) return false;
  }
  d.imagenModulo = dec;
  d.memoriaModulo = imagenes[0] + imagenes[1];
  // What an earlier erase took unread is taken from behind the start
  // pointer, to be saved first.
  if (!RecuperarTrasInicioDeImagen(d)) return false;
  l.leidas = d.tomadasSinLeer.fichadas;
  for (FichadaLeida& f : LeidasDeImagen(dec)) l.leidas.push_back(std::move(f));
  l.cantidad = dec.fichadas;
  d.m().FichadasEnReloj = l.cantidad;
  return true;
}

// A record of punches saved that may be the clock's says where an earlier
// read of its ring stood: what that session's erase took unread may still
// be behind the pointer, whatever the clock counts now.
bool LecturaAnteriorGuardada(DialogoReloj& d) {
  return !LeerRegistrosConLectura(d.e().entorno, d.SinBorrar()).registros.empty();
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
  // Lost punches that may be the clock's and that no capture takes are
  // said once its capture took what it could, whichever way it ends: as
  // its last capture read them, or read then.
  d.perdidasSinDueno.reset();
  struct AlTerminar {
    DialogoReloj& d;
    ~AlTerminar() { AvisarPerdidasSinDueno(d); }
  } alTerminar{d};
  auto& s = d.s();
  auto& vista = d.cx.vista;
  const Entorno& entorno = d.e().entorno;
  ResultadoEquipo& r = d.resultado;
  d.descargaEjecutada = true;
  r.descargaEjecutada = true;
  d.CantidadLeida = 0;
  LecturaReloj l;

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
  const bool modulo = d.EsModulo();
  // A ring read from memory holds what its pointers bound, whatever the
  // clock counted. A clock behind its module is read in its module's image
  // whatever the option says: the ring's pointers come with the image, and
  // the module gives no parameter block to find them otherwise.
  const bool anilloVorn = d.e().ajustes.OptiIPMem && Rasgos(s.ModeloReloj).anilloEnMemoria && !modulo;
  // What an earlier erase took unread is taken from behind the pointer
  // first, whatever the ring holds now; a module's image is read for it.
  if (anilloVorn && !RecuperarTrasPuntero(d)) return;
  const bool imagenPorMirar = modulo && d.m().FichadasEnReloj == 0 && LecturaAnteriorGuardada(d);
  const std::optional<bool> anilloVacio = anilloVorn ? AnilloVornVacio(d) : std::nullopt;
  const bool anilloSinRegistros = anilloVacio.value_or(false);
  if (d.m().FichadasEnReloj == 0 && anilloVacio != false && d.tomadasSinLeer.fichadas.empty() && !imagenPorMirar) {
    // A count of none is no proof that the punches an earlier session
    // saved are gone: their record stays for the next read, unless the
    // ring's pointers show the clock holds none.
    if (d.EsNw() || anilloVacio == true) SinFichadasEnReloj(entorno, d.SinBorrar());
    vista.Estado("No hay registros");
    d.descargaSegura = true;
    r.fichadasAseguradas = true;
    return;
  }
  vista.MostrarCaptura(true);
  vista.Archivo(s.ArchivoFichadas);
  d.DumpPendiente = false;
  const MenusComedor menus = MenusDeComedor(d);

  const std::string campoReloj = CampoRelojNumerico(s.SerieReloj);
  if (!anilloVorn && !modulo && LeeRegistroPorRegistro(s.ModeloReloj)) {
    if (!Enviar(d, "0"))
      return InterrumpirDescarga(d, l,
                                 NotaReloj(d, Nota::LecturaCortada, true, d.t()[texto_sesion::ComandoNoContestado]));
  }
  const int64_t inicio = entorno.tiempo.Milisegundos();
  vista.Estado(d.t()[texto_sesion::LeyendoRegistraciones]);
  const int ancho = AnchoTarjeta(s.ModeloReloj, s.DigitosTarjeta, LeerReloj(d.guardado()).formato);
  vista.Progreso(0);
  EsperaComunica(d, 0.5);
  vista.MostrarEnvio(true);

  bool leido = false;
  if (anilloVorn) {
    LecturaAnillo a = Capture_Memoria_de_PtXmt_a_PtFin(d);
    if (!SigueLectura(d, l)) return;
    if (!a.ok) return FallarDescarga(d, l, a.motivo);
    l.leidas = std::move(a.leidas);
    l.cantidad = a.contados;
    // More records than the clock counted (made while the session ran, or
    // a count that fell short): each one is saved, and the report says so.
    if (a.contados > d.m().FichadasEnReloj) {
      Avisar(d, NotaReloj(d, Nota::AnilloConMasRegistros, false, Trim(Str(static_cast<int64_t>(a.contados))),
                          Trim(Str(d.m().FichadasEnReloj))));
      d.m().FichadasEnReloj = a.contados;
    }
    leido = true;
  } else if (modulo) {
    leido = LeerImagenModulo(d, l);
  } else if (LeeRegistroPorRegistro(s.ModeloReloj)) {
    Transferencia t{ancho, campoReloj, menus};
    t.guardar = [&d](const LecturaReloj& leida) { return AsegurarLectura(d, leida, true); };
    leido = LeerRegistros(d, l, t);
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
  r.registrosLeidos = l.cantidad + d.tomadasSinLeer.contadas;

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
      GuardarEventosMH(entorno, l.eventos, campoReloj, SinBorrarDe(entorno, d.SinBorrar()).has_value());
  ResultadoCaptura a = l.guardada ? *l.guardada : AsegurarLectura(d, l, true);
  d.RespuestaOk = true;
  if (a.seguro && !eventosGuardados) {
    a.seguro = false;
    Fallar(d, NotaReloj(d, Nota::EventosNoGuardados, false, std::string(kArchivoEventosMH)));
  }
  if (!a.historico) {
    FallarDescarga(d, LecturaReloj{}, NotaReloj(d, Nota::HistoricoNoEscrito));
    return;
  }
  if (l.registroPorRegistro && l.cantidad > 0) {
    const CambioLista c = QuitarDeListaFallas(entorno, SerieDelReloj(s));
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

  // Punches an earlier session saved and did not erase are not written
  // again: the report says so, and names no punch file when none was
  // written.
  if (a.seguro && a.yaGuardadas > 0) {
    Avisar(d, NotaReloj(d, Nota::YaGuardadas, false, Trim(Str(static_cast<int64_t>(a.yaGuardadas))),
                        Trim(Str(static_cast<int64_t>(l.leidas.size())))));
    r.ningunaEscrita = a.lineas == 0;
  }
  const bool recuperadas = !d.tomadasSinLeer.fichadas.empty();
  if (a.seguro && recuperadas) {
    // The punches recovered that this capture saved: not those saved
    // before, nor a record that could not be read as a punch.
    const std::vector<FichadaLeida>& tomadas = d.tomadasSinLeer.fichadas;
    const size_t ya = std::min(tomadas.size(), static_cast<size_t>(a.yaGuardadas));
    const auto nuevas = std::count_if(tomadas.begin() + static_cast<std::ptrdiff_t>(ya), tomadas.end(),
                                      [](const FichadaLeida& f) { return !f.captura.empty(); });
    if (nuevas > 0)
      Avisar(d, NotaReloj(d, Nota::FichadasRecuperadas, false, std::to_string(nuevas), d.tomadasSinLeer.desde));
  }
  // A ring that holds nothing holds none of the punches saved either.
  const bool sinRegistros = anilloVorn ? recuperadas && anilloSinRegistros
                                       : modulo && AnilloDeImagenVacio(d);
  if (a.seguro && sinRegistros) BorradoConfirmado(entorno, d.SinBorrar());

  d.descargaSegura = a.seguro;
  r.fichadasAseguradas = a.seguro;
  // Only a read that ended with its punches safe tells how many it read.
  if (a.seguro) r.fichadasLeidas = l.cantidad + d.tomadasSinLeer.contadas;
  if (a.seguro) d.leidasAseguradas = std::move(l.leidas);
  if (!a.seguro) d.RespuestaOk = false;
  FinDescarga(d);
}

}  // namespace vw
