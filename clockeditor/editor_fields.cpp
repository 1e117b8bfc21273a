#include "clockeditor/clock_editor.h"

#include "clockeditor/card_capacity.h"
#include "clockeditor/editor_texts.h"
#include "clockeditor/layout_list.h"
#include "config/configured_clock.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

// The clocks editor's boxes: what typing in a box, leaving it, ticking an
// option or picking a file does to the clock in hand, and the checks of
// the boxes before Aplicar.
namespace vw {

namespace t = texto_config;

namespace {

// The boxes as they would show a record of the copy.
TextosCajas CajasDeRegistro(const ConfiguracionReloj& r) {
  TextosCajas c{};
  En(c, Caja::Serie) = r[campo::NumeroSerie];
  En(c, Caja::Ubicacion) = r[campo::Ubicacion];
  En(c, Caja::Puerto) = r[campo::Puerto];
  En(c, Caja::Velocidad) = r[campo::Velocidad];
  En(c, Caja::Telefono) = r[campo::Telefono];
  En(c, Caja::Registraciones) = r[campo::ArchivoRegistraciones];
  En(c, Caja::Excepciones) = r[campo::ArchivoExcepcionesCfg];
  En(c, Caja::Eventos) = r[campo::ArchivoEventos];
  En(c, Caja::Cacheo) = r[campo::PorcentajeCacheo];
  En(c, Caja::Tmef) = r[campo::Tmef];
  En(c, Caja::Formato) = PlantillaFormato(r[campo::FormatoRegistro]);
  return c;
}

}  // namespace

void EditorConfig::ControlarExcepciones(const std::string& texto) {
  if (texto.empty()) {
    excepciones_ = false;
    return;
  }
  // The clock's model is recorded under the serial it has in the saved
  // table; a clock not saved yet goes by the serial typed.
  const int guardado = RelojGuardado();
  const std::string serie = guardado > 0 ? config_.ConfiguracionArchivo[guardado][campo::NumeroSerie]
                                         : Registro()[campo::NumeroSerie];
  if (auto modelo = ModeloRegistrado(shell_.ajustes.ModelosPorSerie, serie)) {
    const auto control = ControlarCapacidad(entorno_.Archivo(texto), Rasgos(*modelo).capacidadTarjetas);
    if (control == ControlCapacidad::Excede) Mensaje(T()[t::ExcedeCapacidad]);
  }
  excepciones_ = true;
}

void EditorConfig::CambiarCaja(Caja caja, const std::string& texto) {
  En(cajas_, caja) = texto;
  ConfiguracionReloj& r = Registro();
  switch (caja) {
    case Caja::Serie:
      marcoComedor_ = casillas_[kCasillaComedor];
      // A serial typed with no clock in the editor makes it its first.
      if (!cargando_ && !texto.empty() && copia_.Cantidad() == 0) {
        ConfiguracionReloj primero;
        primero.id = config_.NuevoId();
        copia_.Agregar(primero);
        actual_ = 1;
      }
      Registro()[campo::NumeroSerie] = NormalizarSerie(texto);
      if (cargando_) return;
      LineaSelector();
      aplicar_ = true;
      CheckParaProbarConexion();
      return;
    case Caja::Ubicacion:
      if (cargando_) return;
      r[campo::Ubicacion] = texto;
      LineaSelector();
      aplicar_ = true;
      return;
    case Caja::Puerto:
      RotularPuerto();
      if (cargando_) return;
      // A port typed counts as one chosen from the list.
      aplicar_ = true;
      r[campo::Puerto] = texto;
      CheckParaProbarConexion();
      return;
    case Caja::Velocidad:
      if (cargando_) return;
      r[campo::Velocidad] = texto;
      aplicar_ = true;
      CheckParaProbarConexion();
      return;
    case Caja::Telefono:
      if (!texto.empty()) {
        tituloModem_ = Texto(Caja::Puerto) == kPuertoRed ? t::InicializarModulo : t::EditarComandosModem;
        modemHabilitado_ = true;
      } else {
        modemHabilitado_ = false;
      }
      if (cargando_) return;
      r[campo::Telefono] = Trim(texto);
      aplicar_ = true;
      CheckParaProbarConexion();
      return;
    case Caja::Registraciones:
      editSepVisible_ = texto.size() > 7 && InStr(UCase(texto), "SEP" + r[campo::NumeroSerie]) > 0;
      if (cargando_) return;
      r[campo::ArchivoRegistraciones] = texto;
      aplicar_ = true;
      return;
    case Caja::Excepciones:
      ControlarExcepciones(texto);
      if (cargando_) return;
      r[campo::ArchivoExcepcionesCfg] = texto;
      aplicar_ = true;
      return;
    case Caja::Eventos:
      eventos_ = !texto.empty();
      if (cargando_) return;
      r[campo::ArchivoEventos] = texto;
      aplicar_ = true;
      return;
    case Caja::Cacheo:
      if (cargando_) return;
      r[campo::PorcentajeCacheo] = texto;
      aplicar_ = true;
      return;
    case Caja::Tmef:
      if (cargando_) return;
      r[campo::Tmef] = Trim(texto);
      aplicar_ = true;
      return;
    case Caja::Formato: {
      if (cargando_) return;
      aplicar_ = true;
      r[campo::FormatoRegistro] = FormatoConPlantilla(r[campo::FormatoRegistro], texto);
      if (auto archivo = ArchivoDeFormato(texto, T())) CambiarCaja(Caja::Registraciones, *archivo);
      return;
    }
    case Caja::Ninguna:
      return;
  }
}

void EditorConfig::ElegirPuerto(const std::string& texto) { CambiarCaja(Caja::Puerto, texto); }

void EditorConfig::ElegirVelocidad(const std::string& texto) { CambiarCaja(Caja::Velocidad, texto); }

void EditorConfig::ElegirFormato(const std::string& texto) { CambiarCaja(Caja::Formato, texto); }

void EditorConfig::SalirDeCaja(Caja caja) {
  const std::string texto = Texto(caja);
  switch (caja) {
    case Caja::Telefono:
      // The hint Aplicar will refuse with, said as the box is left.
      if (Texto(Caja::Puerto) == kPuertoRed && !DireccionRedValida(texto))
        Mensaje(T()[t::FaltaDireccionIp] + "\r\n" + T()[t::EjemploDireccionIp]);
      return;
    case Caja::Registraciones: {
      const std::string serie = Registro()[campo::NumeroSerie];
      if (InStr(UCase(texto), "SEP" + serie) > 0 && !ArchivoExiste("SEP" + serie + ".SEP"))
        Mensaje(T()[t::FaltaSeparacion]);
      return;
    }
    case Caja::Cacheo: {
      const std::string nuevo = AlSalirCacheo(texto);
      if (nuevo != texto) CambiarCaja(Caja::Cacheo, nuevo);
      return;
    }
    case Caja::Tmef: {
      const std::string nuevo = Val(texto) > 240 ? T()[t::Minutos240] : texto;
      if (nuevo != texto) CambiarCaja(Caja::Tmef, nuevo);
      return;
    }
    case Caja::Formato:
      if (AgregarFormato(shell_.ajustes.ListaFormatosRegistro, texto)) formatos_.push_back(texto);
      return;
    default:
      return;
  }
}

void EditorConfig::F1Formato() { CambiarCaja(Caja::Formato, T()[t::FormatoF1]); }

void EditorConfig::MarcarCasilla(int indice, bool marcada) {
  if (indice < 0 || indice >= kCasillasOpciones) return;
  casillas_[static_cast<size_t>(indice)] = marcada;
  if (indice == kCasillaComedor) marcoComedor_ = marcada;
  if (cargando_) return;
  if (opcionesIlegibles_) {
    // The boxes show none of this clock's options: a click would write a
    // number of them over options nobody can read. The box goes back.
    casillas_[static_cast<size_t>(indice)] = !marcada;
    if (indice == kCasillaComedor) marcoComedor_ = !marcada;
    AvisarOpcionesIlegibles();
    return;
  }
  if (indice == kCasillaPonerEnHora && marcada) Mensaje(T()[t::AvisoPonerEnHora]);
  ConfiguracionReloj& r = Registro();
  if (indice == kCasillaEncriptado) {
    const std::string& archivo = Texto(Caja::Registraciones);
    // Every clock that writes one punch file must write it the same way: an
    // existing file keeps the way it was written.
    if (!archivo.empty() && ArchivoExiste(archivo)) {
      casillas_[static_cast<size_t>(indice)] = !marcada;
      Mensaje(T()[t::EncriptadoFijo]);
      return;
    }
    // A clock of the same file whose options cannot be read keeps them: it
    // is named, so that they are corrected with this box in mind.
    for (int otro : PropagarEncriptado(copia_, actual_, archivo, marcada).ilegibles)
      Mensaje(TextoOpcionesIlegibles(otro, LeerOpcionesRegistro(copia_[otro]).texto));
  }
  r[campo::FormatoRegistro] = ConOpciones(r[campo::FormatoRegistro], OpcionesDeCasillas(casillas_));
  aplicar_ = true;
}

void EditorConfig::ElegirTipo(int indice) {
  tipo_ = indice == 1 ? 1 : 0;
  if (cargando_) return;
  std::string& f12 = Registro()[campo::FormatoRegistro];
  const size_t barra = f12.find('\\');
  if (barra != std::string::npos && barra > 0) f12[barra - 1] = tipo_ == 1 ? '1' : '0';
  aplicar_ = true;
}

void EditorConfig::Examinar(Caja caja) {
  PedidoArchivo p;
  const std::string& actual = Texto(caja);
  p.nombreInicial = actual;
  p.carpetaInicial = Win1252DeUtf8(entorno_.carpeta.string());
  switch (caja) {
    case Caja::Registraciones:
      p.titulo = T()[t::TituloRegistraciones];
      p.filtro = T()[t::FiltroRegistraciones];
      break;
    case Caja::Excepciones:
      p.titulo = T()[t::TituloExcepciones];
      p.filtro = T()[t::FiltroExcepciones];
      break;
    case Caja::Eventos:
      p.titulo = T()[t::TituloEventos];
      p.filtro = T()[t::FiltroEventos];
      if (actual.empty()) p.nombreInicial = T()[t::FiltroEventosInicial];
      break;
    default:
      return;
  }
  // The name chosen goes to the box of the clock it was asked for; another
  // clock shown by then leaves it unused.
  const int id = IdActual();
  D().ElegirArchivoAbrir(p, vida_.Mientras([this, caja, id, carpeta = UCase(p.carpetaInicial)](
                                               std::optional<std::string> elegido) {
    if (IdActual() != id) return;
    foco_ = caja;
    // A cancelled dialog leaves the name as it was.
    if (elegido && !elegido->empty()) {
      std::string nombre = UCase(*elegido);
      if (!carpeta.empty() && nombre.size() > carpeta.size() && nombre.compare(0, carpeta.size(), carpeta) == 0 &&
          (nombre[carpeta.size()] == '/' || nombre[carpeta.size()] == '\\'))
        nombre = nombre.substr(carpeta.size() + 1);
      CambiarCaja(caja, nombre);
    }
    Refrescar();
  }));
}

bool EditorConfig::ValidarMostrado(const std::string& encabezado, bool avisarFaltantes) {
  const ResultadoValidacion r =
      ValidarCajas(cajas_, T(), shell_.IdiomaActual, [this](const std::string& n) { return ArchivoExiste(n); });
  if (r.vaciar) {
    // Emptied, the record is dropped by the commit; it stays the clock it
    // was until then.
    const int id = Registro().id;
    Registro().Vaciar();
    Registro().id = id;
    const bool antes = cargando_;
    cargando_ = true;
    Vaciar();
    cargando_ = antes;
    return true;
  }
  for (int i = 0; i < kCantidadCajas; ++i) {
    const Caja c = static_cast<Caja>(i);
    if (En(r.cajas, c) != Texto(c)) CambiarCaja(c, En(r.cajas, c));
  }
  if (avisarFaltantes)
    for (const auto& aviso : r.avisos) Mensaje(aviso);
  if (r.ok) return true;
  Mensaje(encabezado + (r.mensaje != 0 ? T()[r.mensaje] : r.propio));
  foco_ = r.foco;
  return false;
}

bool EditorConfig::ValidarOtros() {
  const auto existe = [this](const std::string& n) { return ArchivoExiste(n); };
  for (int i = 1; i <= copia_.Cantidad(); ++i) {
    ConfiguracionReloj& reg = copia_[i];
    if (i == actual_ || reg.Libre() || !copia_.Cambiado(i)) continue;
    const ResultadoValidacion r = ValidarCajas(CajasDeRegistro(reg), T(), shell_.IdiomaActual, existe);
    if (!r.ok) {
      // The record is shown with the box to correct, as if it had been
      // the one in hand, before the message, which names it.
      Seleccionar(i - 1);
      if (alMostrarOtro) alMostrarOtro();
      std::string encabezado = t::TextoPropio(t::Propio::RegistroInvalido, shell_.IdiomaActual);
      t::Reemplazar(encabezado, "%1", t::NombreReloj(reg[campo::NumeroSerie], reg[campo::Ubicacion]));
      ValidarMostrado(encabezado + "\r\n");
      return false;
    }
    if (r.vaciar) continue;
    reg[campo::ArchivoRegistraciones] = En(r.cajas, Caja::Registraciones);
    reg[campo::ArchivoExcepcionesCfg] = En(r.cajas, Caja::Excepciones);
    reg[campo::ArchivoEventos] = En(r.cajas, Caja::Eventos);
    reg[campo::PorcentajeCacheo] = En(r.cajas, Caja::Cacheo);
    reg[campo::Tmef] = En(r.cajas, Caja::Tmef);
  }
  return true;
}

}  // namespace vw
