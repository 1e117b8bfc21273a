#include "clockeditor/clock_editor.h"

#include <utility>

#include "config/clocks_file.h"
#include "config/configured_clock.h"
#include "clockeditor/editor_texts.h"
#include "clockeditor/layout_list.h"
#include "core/wait_notice.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

namespace t = texto_config;

namespace {

constexpr CasillaOpcion kCasillas[kCasillasOpciones] = {
    {4, 358, 382},   {4, 359, 383},   {4, 360, 384},   {4, 361, 385},   {4, 362, 386},
    {4, 363, 387},   {4, 1363, 1325}, {3, 47, 399},    {1, 103, 606},   {1, 109, 606},
    {2, 817, 1402},  {3, 1411, 1403}, {3, 1412, 1404}, {0, 1413, 1408}, {2, 1416, 1416},
    {2, 1417, 1417}, {1, 1991, 1990}, {5, 0, 0},       {5, 0, 0},
};

// The modem commands a first opening gives (texts 288 to 290).
constexpr int kComandosModemPorDefecto[] = {288, 289, 290};

std::string Campo12SinNada() { return std::string(kFormatoRegistroPorDefecto); }

// Records with an empty serial before `indice`: a commit closes them up,
// so the record in hand moves up by as many places.
int LibresAntes(const TablaRelojes& tabla, int indice) {
  int n = 0;
  for (int i = 1; i < indice && i <= kMaxRelojes; ++i) n += tabla[i].Libre();
  return n;
}

// The boxes that show the fields 1 to 10 (field 11 has none).
constexpr std::pair<int, Caja> kCajasDeCampos[] = {
    {campo::NumeroSerie, Caja::Serie},
    {campo::Puerto, Caja::Puerto},
    {campo::Velocidad, Caja::Velocidad},
    {campo::Telefono, Caja::Telefono},
    {campo::ArchivoRegistraciones, Caja::Registraciones},
    {campo::ArchivoExcepcionesCfg, Caja::Excepciones},
    {campo::ArchivoEventos, Caja::Eventos},
    {campo::PorcentajeCacheo, Caja::Cacheo},
    {campo::Tmef, Caja::Tmef},
    {campo::Ubicacion, Caja::Ubicacion},
};

}  // namespace

int PestanaDeCaja(Caja caja) {
  switch (caja) {
    case Caja::Registraciones:
    case Caja::Excepciones:
    case Caja::Eventos:
      return 1;
    case Caja::Cacheo:
    case Caja::Tmef:
      return 2;
    case Caja::Formato:
      return 3;
    default:
      return 0;
  }
}

int AyudaDeCaja(Caja caja, bool puertoRed) {
  switch (caja) {
    case Caja::Serie: return t::AyudaSerie;
    case Caja::Ubicacion: return t::AyudaUbicacion;
    case Caja::Puerto: return t::AyudaPuerto;
    case Caja::Velocidad: return t::AyudaVelocidad;
    case Caja::Telefono: return puertoRed ? t::AyudaDireccionIp : t::AyudaTelefono;
    case Caja::Registraciones: return t::AyudaRegistraciones;
    case Caja::Excepciones: return t::AyudaExcepciones;
    case Caja::Eventos: return t::AyudaEventos;
    case Caja::Cacheo: return t::AyudaCacheo;
    case Caja::Tmef: return t::AyudaTmef;
    case Caja::Formato: return t::AyudaFormato;
    case Caja::Ninguna: return 0;
  }
  return 0;
}

const CasillaOpcion& DatosCasilla(int indice) {
  static const CasillaOpcion ninguna{0, 0, 0};
  if (indice < 0 || indice >= kCasillasOpciones) return ninguna;
  return kCasillas[indice];
}

std::vector<std::string> VelocidadesOfrecidas(const TablaTextos& textos) {
  return {textos[336], "115200", textos[412], textos[408], textos[409], textos[410], textos[411]};
}

std::vector<std::string> PuertosOfrecidos() {
  std::vector<std::string> p{std::string(kPuertoRed)};
  for (int i = 1; i <= 19; ++i) p.push_back(std::to_string(i));
  return p;
}

EditorConfig::EditorConfig(EstadoShell& shell, EstadoConfiguracion& config, const Entorno& entorno)
    : shell_(shell), config_(config), entorno_(entorno) {}

ConfiguracionReloj& EditorConfig::Registro() {
  if (actual_ >= 1 && actual_ <= copia_.Cantidad()) return copia_[actual_];
  // No clock in the copy: what the boxes write goes nowhere.
  fuera_ = ConfiguracionReloj{};
  return fuera_;
}

int EditorConfig::IdActual() const {
  return actual_ >= 1 && actual_ <= copia_.Cantidad() ? copia_[actual_].id : 0;
}

void EditorConfig::Mensaje(const std::string& texto) {
  if (abriendo_) {
    avisosApertura_.push_back(texto);
    return;
  }
  D().MsgBox(texto);
}

std::vector<std::string> EditorConfig::TomarAvisosApertura() { return std::exchange(avisosApertura_, {}); }

Caja EditorConfig::TomarFoco() {
  const Caja c = foco_;
  foco_ = Caja::Ninguna;
  return c;
}

void EditorConfig::Cargar() {
  auto& comandos = shell_.ajustes.ComandosModem;
  if (!comandos[1].empty()) return;
  comandos.Vaciar();
  int n = 1;
  for (int slot : kComandosModemPorDefecto) comandos.Fijar(n++, T()[slot]);
}

void EditorConfig::Abrir() {
  if (activado_) return;
  activado_ = true;
  cargando_ = true;
  // The program's clock in hand is shown first; from then on the editor
  // keeps its own, which a session or another window moving on to other
  // clocks does not change, nor is changed by it.
  actual_ = config_.RelojActual;
  // The messages of the record shown now wait for the window to stand
  // (TomarAvisosApertura).
  abriendo_ = true;
  struct Fin {
    bool& abriendo;
    ~Fin() { abriendo = false; }
  } fin{abriendo_};
  formatos_ = LlenarListaFormatos(shell_.ajustes.ListaFormatosRegistro, T());
  // The clocks as the file holds them; while a session runs the saved
  // table is the session's, which holds its clocks by their places there,
  // and is taken as it stands.
  if (!(sesionEnCurso && sesionEnCurso())) RecargarConfiguraciones(config_);
  copia_.Tomar(config_);
  // What connections read of clocks' own values before the editor was open
  // is no edit of this showing.
  config_.LeidosDelReloj.clear();
  if (actual_ < 1) actual_ = 1;
  if (copia_.Cantidad() > 0) {
    if (actual_ > copia_.Cantidad()) actual_ = copia_.Cantidad();
    Mostrar(actual_);
    AvisarOpcionesIlegibles();
  } else {
    cargando_ = false;
    Agregar();
    cargando_ = true;
  }
  const auto& archivo = config_.ArchivoConfiguracion;
  const std::string nombre = archivo.parent_path() == entorno_.carpeta ? archivo.filename().string()
                                                                       : archivo.string();
  titulo_ = T()[t::TituloVentana] + Win1252DeUtf8(nombre) + ")";
  ArmarSelector();
  cargando_ = false;
  aplicar_ = false;
  CheckParaProbarConexion();
}

std::optional<std::vector<vw::Mensaje>> EditorConfig::RevisarGuardada() {
  if (!activado_) return std::nullopt;
  if (!copia_.GuardadaCambio(config_) && config_.LeidosDelReloj.empty()) return std::nullopt;
  std::vector<vw::Mensaje> avisos;
  for (const NotaFusion& n : GuardadaBajoLaCopia())
    avisos.push_back(vw::Mensaje{TextoNota(n), T()[t::Atencion], Botones::Ok, Icono::Exclamacion});
  return avisos;
}

std::vector<NotaFusion> EditorConfig::GuardadaBajoLaCopia() {
  const int id = IdActual();
  const ConfiguracionReloj antes = Registro();
  std::vector<NotaFusion> notas = copia_.Fusionar(config_);
  if (copia_.TomarLeidos(config_.LeidosDelReloj)) aplicar_ = true;
  Reubicar(id);
  if (id != 0 && IdActual() == id)
    MostrarCambios(antes);
  else if (copia_.Cantidad() > 0)
    MostrarCargando(actual_);
  else
    Vaciar();
  ArmarSelector();
  return notas;
}

void EditorConfig::Reubicar(int id) {
  const int indice = copia_.IndiceDeId(id);
  if (indice != 0) actual_ = indice;
  if (actual_ > copia_.Cantidad()) actual_ = copia_.Cantidad();
  if (actual_ < 1) actual_ = 1;
}

void EditorConfig::MostrarCambios(const ConfiguracionReloj& antes) {
  const ConfiguracionReloj ahora = Registro();
  const bool previo = cargando_;
  cargando_ = true;
  for (const auto& [n, caja] : kCajasDeCampos)
    if (antes[n] != ahora[n]) CambiarCaja(caja, ahora[n]);
  const std::string& f12 = ahora[campo::FormatoRegistro];
  if (antes[campo::FormatoRegistro] != f12) {
    const PartesFormato a = PartirFormato(antes[campo::FormatoRegistro]), b = PartirFormato(f12);
    if (!a.partido || !b.partido || a.tipo != b.tipo) tipo_ = Val(TipoEquipo(f12)) == 1 ? 1 : 0;
    if (!a.partido || !b.partido || a.opciones != b.opciones) {
      const OpcionesRegistro opciones = LeerOpcionesRegistro(ahora);
      opcionesIlegibles_ = opciones.bits ? std::nullopt : std::optional<std::string>(opciones.texto);
      casillas_ = CasillasDeOpciones(opciones.bits.value_or(0));
    }
    if (PlantillaFormato(antes[campo::FormatoRegistro]) != PlantillaFormato(f12))
      CambiarCaja(Caja::Formato, PlantillaFormato(f12));
  }
  cargando_ = previo;
  marcoComedor_ = casillas_[kCasillaComedor];
  CheckParaProbarConexion();
}

std::string EditorConfig::TextoNota(const NotaFusion& n) const {
  const int idioma = shell_.IdiomaActual;
  std::string texto;
  switch (n.tipo) {
    case NotaFusion::Tipo::Conflicto:
      texto = t::TextoPropio(t::Propio::FusionConflicto, idioma);
      t::Reemplazar(texto, "%4", Trim(n.suyo));
      t::Reemplazar(texto, "%3", Trim(n.guardado));
      t::Reemplazar(texto, "%2", t::NombreDeCampo(n.campo, n.parte, idioma));
      break;
    case NotaFusion::Tipo::Desaparecido:
      texto = t::TextoPropio(t::Propio::FusionDesaparecido, idioma);
      break;
    case NotaFusion::Tipo::SinLugar:
      texto = t::TextoPropio(t::Propio::FusionSinLugar, idioma);
      break;
  }
  t::Reemplazar(texto, "%1", t::NombreReloj(n.serie, n.ubicacion));
  return texto;
}

bool EditorConfig::FusionarAntesDeGrabar() {
  const std::vector<NotaFusion> notas = GuardadaBajoLaCopia();
  if (notas.empty()) return true;
  std::string texto = t::TextoPropio(t::Propio::FusionSinGrabar, shell_.IdiomaActual);
  for (const NotaFusion& n : notas) texto += "\r\n" + TextoNota(n);
  Mensaje(texto);
  return false;
}

void EditorConfig::MostrarCargando(int n) {
  const bool antes = cargando_;
  cargando_ = true;
  Mostrar(n);
  cargando_ = antes;
  marcoComedor_ = casillas_[kCasillaComedor];
}

void EditorConfig::Mostrar(int n) {
  if (!TablaRelojes::IndiceValido(n)) return;
  // Each box is set as code sets a control: its change handler runs (with
  // the loading flag set, so only what follows the record is done).
  if (n > copia_.Cantidad()) return;
  const ConfiguracionReloj r = copia_[n];
  CambiarCaja(Caja::Serie, r[campo::NumeroSerie]);
  CambiarCaja(Caja::Puerto, r[campo::Puerto]);
  CambiarCaja(Caja::Velocidad, r[campo::Velocidad]);
  CambiarCaja(Caja::Telefono, r[campo::Telefono]);
  CambiarCaja(Caja::Registraciones, r[campo::ArchivoRegistraciones]);
  CambiarCaja(Caja::Excepciones, r[campo::ArchivoExcepcionesCfg]);
  CambiarCaja(Caja::Eventos, r[campo::ArchivoEventos]);
  CambiarCaja(Caja::Cacheo, r[campo::PorcentajeCacheo]);
  CambiarCaja(Caja::Tmef, r[campo::Tmef]);
  CambiarCaja(Caja::Ubicacion, r[campo::Ubicacion]);
  const std::string& f12 = r[campo::FormatoRegistro];
  tipo_ = Val(TipoEquipo(f12)) == 1 ? 1 : 0;
  const OpcionesRegistro opciones = LeerOpcionesRegistro(r);
  opcionesIlegibles_ = opciones.bits ? std::nullopt : std::optional<std::string>(opciones.texto);
  casillas_ = CasillasDeOpciones(opciones.bits.value_or(0));
  marcoComedor_ = casillas_[kCasillaComedor];
  formatos_ = LlenarListaFormatos(shell_.ajustes.ListaFormatosRegistro, T());
  CambiarCaja(Caja::Formato, PlantillaFormato(f12));
  CheckParaProbarConexion();
}

void EditorConfig::Vaciar() {
  cajas_ = TextosCajas{};
  casillas_ = CasillasOpciones{};
  opcionesIlegibles_.reset();
  marcoComedor_ = false;
  tipo_ = 0;
  excepciones_ = eventos_ = editSepVisible_ = false;
  velocidadHabilitada_ = true;
  etiquetaTelefono_ = t::EtiquetaTelefono;
  CheckParaProbarConexion();
}

void EditorConfig::ArmarSelector() {
  selector_.clear();
  for (int i = 1; i <= copia_.Cantidad(); ++i) {
    const ConfiguracionReloj& r = copia_[i];
    selector_.push_back(r[campo::NumeroSerie] + " : " + r[campo::Ubicacion]);
  }
}

void EditorConfig::LineaSelector() {
  const int i = actual_;
  if (i < 1 || i > copia_.Cantidad()) return;
  const ConfiguracionReloj& r = copia_[i];
  const std::string linea = r[campo::NumeroSerie] + " : " + r[campo::Ubicacion];
  if (static_cast<int>(selector_.size()) < i) selector_.resize(static_cast<size_t>(i));
  selector_[static_cast<size_t>(i - 1)] = linea;
}

void EditorConfig::CheckParaProbarConexion() {
  const std::string& puerto = Texto(Caja::Puerto);
  const bool serieModem = !puerto.empty() && puerto >= "1" && puerto <= "8";
  modemHabilitado_ = !Texto(Caja::Telefono).empty() && (serieModem || puerto == kPuertoRed);
  conecteHabilitado_ = !Texto(Caja::Serie).empty() && !puerto.empty() && !Texto(Caja::Velocidad).empty();
}

void EditorConfig::RotularPuerto() {
  const std::string& puerto = Texto(Caja::Puerto);
  if (puerto == kPuertoRed) {
    tituloModem_ = t::InicializarModulo;
    modemHabilitado_ = true;
  } else if (puerto == T()[t::PuertoCorreo]) {
    tituloModem_ = t::UsuarioYClave;
    modemHabilitado_ = true;
  } else {
    tituloModem_ = t::EditarComandosModem;
  }
  if (puerto == kPuertoRed) {
    velocidadHabilitada_ = false;
    etiquetaTelefono_ = t::EtiquetaDireccionIp;
  } else if (puerto == T()[t::PuertoCorreo]) {
    velocidadHabilitada_ = false;
    etiquetaTelefono_ = t::EtiquetaCorreo;
  } else {
    velocidadHabilitada_ = true;
    etiquetaTelefono_ = t::EtiquetaTelefono;
  }
}

bool EditorConfig::ArchivoExiste(const std::string& nombre) const {
  std::error_code ec;
  return std::filesystem::exists(entorno_.Archivo(nombre), ec);
}

bool EditorConfig::HayCambiosConfiguracion() const {
  // A clock added and left as Agregar made it holds nothing to lose.
  return copia_.HayCambios(RegistroAgregado());
}

ConfiguracionReloj EditorConfig::RegistroAgregado() const {
  ConfiguracionReloj nuevo = ConfiguracionNueva();
  nuevo[campo::NumeroSerie] = T()[t::SerieDesconocida];
  nuevo[campo::Velocidad] = T()[t::Velocidad9600];
  nuevo[campo::FormatoRegistro] = T()[t::FormatoPorDefecto].empty() ? Campo12SinNada() : T()[t::FormatoPorDefecto];
  return nuevo;
}

bool EditorConfig::SesionImpide() {
  if (!sesionEnCurso || !sesionEnCurso()) return false;
  // Pressed inside the session's wait: said without holding it.
  D().Aviso(t::TextoPropio(t::Propio::SesionGraba, shell_.IdiomaActual), "", Icono::Exclamacion);
  return true;
}

bool EditorConfig::Grabar() {
  if (SesionImpide()) return false;
  bool tomado = false;
  if (cerrojo_ != nullptr && cerrojo_->Estado() == CerrojoCarpeta::Motivo::Abierto && !cerrojo_->SesionTomada()) {
    if (!cerrojo_->TomarSesion()) {
      Mensaje(t::TextoPropio(t::Propio::OtraCopiaComunica, shell_.IdiomaActual));
      return false;
    }
    tomado = true;
  }
  struct Soltar {
    CerrojoCarpeta* c;
    bool tomado;
    ~Soltar() {
      if (tomado) c->SoltarSesion();
    }
  } soltar{cerrojo_, tomado};

  // What a stop left noted between an earlier Aplicar's clocks file and its
  // moves goes before this one notes its own.
  DecirNoMudados();
  if (ArchivoRelojesCambiado(config_)) {
    // The rest of the save needs the answer at once: inside a wait on the
    // line nothing is asked, and nothing written.
    if (NoPreguntarEnEspera(D(), shell_.IdiomaActual)) return false;
    const Respuesta r = D().MsgBox(vw::Mensaje{t::TextoPropio(t::Propio::ArchivoCambiado, shell_.IdiomaActual),
                                          T()[t::Atencion], Botones::YesNo, Icono::Exclamacion, 2});
    if (r != Respuesta::Yes) return false;
  }
  const int libres = LibresAntes(copia_.Tabla(), actual_);
  // The clocks as the file had them: a clock whose line or location
  // changes takes what is kept for it with it.
  const TablaRelojes antes = config_.TablaEnArchivo;
  const auto anotar = [&](const EstadoConfiguracion& nuevo, const std::string& contenido) {
    const std::vector<CambioDeLinea> cambios = CambiosDeLinea(antes, nuevo.ConfiguracionArchivo, nuevo.CantConfig);
    if (cambios.empty() || !alAnotarMudanza || alAnotarMudanza(cambios, contenido)) return std::string();
    std::string texto = t::TextoPropio(t::Propio::MudanzaNoAnotada, shell_.IdiomaActual);
    return texto.replace(texto.find("%1"), 2, kArchivoMudanzas);
  };
  const ResultadoGrabacion g = GrabarConfiguraciones(config_, copia_.Tabla(), anotar);
  if (!g.Ok()) {
    // The clocks file is as it was: the moves noted for it go unmade.
    DecirNoMudados();
    // Nothing was committed: the saved table is the file's still, and
    // every edit stays in the copy as a change, to apply again or drop.
    D().MsgBox(g.mensaje, Botones::Ok, "", Icono::Error);
    return false;
  }
  // The copy is the saved table now, a record lent to a quick action
  // under way included.
  copia_.Aplicada(config_);
  actual_ -= libres;
  if (actual_ < 1) actual_ = 1;
  if (alGrabar) alGrabar(g.menusHabilitados);
  // The moves noted go with the clocks file written.
  DecirNoMudados();
  return true;
}

void EditorConfig::DecirNoMudados() {
  if (!alCumplirMudanza) return;
  std::string fallidos;
  bool ilegible = false;
  for (const std::string& f : alCumplirMudanza()) {
    if (f == kArchivoMudanzas) ilegible = true;
    else fallidos += (fallidos.empty() ? "" : ", ") + f;
  }
  if (ilegible) {
    std::string texto = t::TextoPropio(t::Propio::MudanzaIlegible, shell_.IdiomaActual);
    Mensaje(texto.replace(texto.find("%1"), 2, kArchivoMudanzas));
  }
  if (fallidos.empty()) return;
  std::string texto = t::TextoPropio(t::Propio::LoGuardadoNoMudado, shell_.IdiomaActual);
  texto.replace(texto.find("%1"), 2, fallidos);
  Mensaje(texto);
}

bool EditorConfig::Aplicar() {
  noCerrar_ = false;
  // While a session runs nothing is written and nothing changed: the edits
  // stay whole for an Aplicar after it.
  if (SesionImpide() || !FusionarAntesDeGrabar() || !ValidarMostrado() || !ValidarOtros() || !Grabar()) {
    noCerrar_ = true;
    return false;
  }
  aplicar_ = false;
  // A record removed by the apply leaves its place to the next one.
  if (copia_.Cantidad() > 0) {
    if (actual_ > copia_.Cantidad()) actual_ = copia_.Cantidad();
    MostrarCargando(actual_);
  }
  ArmarSelector();
  return true;
}

bool EditorConfig::Aceptar() {
  const bool ok = Aplicar();
  noCerrar_ = false;
  return ok && Cancelar();
}

bool EditorConfig::Cancelar() {
  if (!HayCambiosConfiguracion()) return CerrarRespondido(Respuesta::No);
  return CerrarRespondido(D().MsgBox(
      vw::Mensaje{T()[t::ConfiguracionModificada], T()[t::Atencion], Botones::YesNo, Icono::Pregunta, 1}));
}

bool EditorConfig::CerrarRespondido(Respuesta r) {
  if (r == Respuesta::Yes) {
    noCerrar_ = false;
    Aplicar();
    if (noCerrar_) {
      noCerrar_ = false;
      return false;
    }
  }
  // Every change not applied is dropped: none of it is in the saved table,
  // a quick action having given back what it lent when it ended.
  copia_.Tomar(config_);
  aplicar_ = false;
  activado_ = false;
  return true;
}

EditorConfig::FinCierre EditorConfig::PedirCierre() {
  if (!HayCambiosConfiguracion() || !D().DentroDeEspera()) return Cancelar() ? FinCierre::Cerrar : FinCierre::Quedar;
  // Inside a wait on the line: the question holds nobody, and the window
  // closes on its answer.
  D().Preguntar(vw::Mensaje{T()[t::ConfiguracionModificada], T()[t::Atencion], Botones::YesNo, Icono::Pregunta, 1},
                vida_.Mientras([this](Respuesta r) {
                  if (CerrarRespondido(r))
                    CerrarVentana();
                  else
                    Refrescar();
                }));
  return FinCierre::Preguntando;
}

void EditorConfig::Seleccionar(int indice0) {
  if (indice0 < 0 || indice0 >= copia_.Cantidad()) return;
  actual_ = indice0 + 1;
  MostrarCargando(actual_);
  AvisarOpcionesIlegibles();
}

std::string EditorConfig::TextoOpcionesIlegibles(int indice, const std::string& opciones) const {
  const ConfiguracionReloj& reg = indice >= 1 && indice <= copia_.Cantidad() ? copia_[indice] : fuera_;
  std::string texto = t::TextoPropio(t::Propio::OpcionesIlegibles, shell_.IdiomaActual);
  // The later mark first: what the record holds may itself read "%1".
  t::Reemplazar(texto, "%2", opciones);
  t::Reemplazar(texto, "%1", t::NombreReloj(reg[campo::NumeroSerie], reg[campo::Ubicacion]));
  return texto;
}

void EditorConfig::AvisarOpcionesIlegibles() {
  if (opcionesIlegibles_) Mensaje(TextoOpcionesIlegibles(actual_, *opcionesIlegibles_));
}

void EditorConfig::Agregar() {
  // After every clock of the copy: a clock added before and not yet applied
  // keeps its place and what was typed into it. Only the copy gets it
  // (a quick action lends it to the program's clocks while it runs): until
  // an apply commits it, a cancel, a close or the program's exit drops it.
  ConfiguracionReloj nuevo = RegistroAgregado();
  nuevo.id = config_.NuevoId();
  if (!copia_.Agregar(nuevo)) {
    Mensaje(t::TextoPropio(t::Propio::TablaLlena, shell_.IdiomaActual));
    return;
  }
  const bool antes = cargando_;
  cargando_ = true;
  actual_ = copia_.Cantidad();
  Mostrar(actual_);
  LineaSelector();
  cargando_ = antes;
  foco_ = Caja::Serie;
}

void EditorConfig::Eliminar() {
  if (copia_.Cantidad() == 0) return;
  // The answer deletes the clock asked about, whatever is shown by then
  // (the window's timer may have laid the saved table under the copy).
  const int id = IdActual();
  D().Preguntar(vw::Mensaje{T()[t::EliminarEquipo], T()[t::TituloEliminar], Botones::YesNo, Icono::Pregunta, 2},
                vida_.Mientras([this, id](Respuesta r) { EliminarRespondido(id, r); }));
}

void EditorConfig::EliminarRespondido(int id, Respuesta r) {
  const int indice = copia_.IndiceDeId(id);
  // A clock gone from the copy meanwhile is deleted already.
  if (r == Respuesta::Yes && indice != 0) {
    const int mostrado = IdActual();
    copia_.Eliminar(indice);
    ArmarSelector();
    // The clock after it takes its place on the screen; another clock
    // shown stays shown. Clocks added and not applied count as clocks left:
    // they are shown, not asked about as an empty configuration.
    if (mostrado != id) Reubicar(mostrado);
    if (copia_.Cantidad() > 0) {
      if (actual_ > copia_.Cantidad()) actual_ = copia_.Cantidad();
      MostrarCargando(actual_);
    } else {
      const bool antes = cargando_;
      cargando_ = true;
      Vaciar();
      cargando_ = antes;
      actual_ = 1;
      D().Preguntar(vw::Mensaje{T()[t::SinEquipos] + "\n" + T()[t::DeseaEliminarla], T()[t::Atencion],
                                Botones::YesNo, Icono::Pregunta, 1},
                    vida_.Mientras([this](Respuesta borrar) { SinEquiposRespondido(borrar); }));
      Refrescar();
      return;
    }
  }
  foco_ = Caja::Serie;
  aplicar_ = true;
  Refrescar();
}

void EditorConfig::SinEquiposRespondido(Respuesta borrar) {
  if (borrar == Respuesta::Yes) {
    // The operator removed every clock and wants no configuration: the
    // empty table is written, which deletes the clocks file, and the window
    // closes with nothing left to ask.
    if (Grabar()) {
      aplicar_ = false;
      activado_ = false;
      CerrarVentana();
      return;
    }
    foco_ = Caja::Serie;
    aplicar_ = true;
    Refrescar();
    return;
  }
  D().Preguntar(vw::Mensaje{T()[t::DeseaAgregar], T()[t::TituloConfiguracion], Botones::YesNo, Icono::Pregunta, 1},
                vida_.Mientras([this](Respuesta agregar) { AgregarRespondido(agregar); }));
}

void EditorConfig::AgregarRespondido(Respuesta agregar) {
  if (agregar != Respuesta::Yes) {
    // The window closes through Cancelar, which asks whether the deletion
    // is to be saved: No gives the clocks back.
    CerrarVentana();
    return;
  }
  Agregar();
  aplicar_ = true;
  Refrescar();
}

bool EditorConfig::PrepararConexion() {
  // What a session or another window saved meanwhile is laid under the
  // copy before it is lent.
  if (!FusionarAntesDeGrabar()) return false;
  if (!ValidarMostrado("", false)) return false;
  // A record the validation removed is no clock to talk to.
  if (Registro().Libre()) return false;
  if (!ValidarOtros()) return false;
  const int libres = LibresAntes(copia_.Tabla(), actual_);
  copia_.QuitarLibres();
  actual_ -= libres;
  ArmarSelector();
  return true;
}

int EditorConfig::PrestarParaAccion() {
  const int lugar = copia_.Prestar(config_, actual_);
  if (lugar == 0) Mensaje(t::TextoPropio(t::Propio::AccionSinLugar, shell_.IdiomaActual));
  return lugar;
}

void EditorConfig::DevolverTrasAccion() {
  // Another window may have written what was lent into the file while the
  // action waited on the clock: the file is written again without it,
  // unless it changed on disk since (its next reading takes it as it is).
  if (copia_.Devolver(config_) && !ArchivoRelojesCambiado(config_)) {
    const ResultadoGrabacion g = GrabarConfiguracionesGuardadas(config_);
    if (!g.Ok()) D().Aviso(g.mensaje, "", Icono::Error);
  }
}

void EditorConfig::Devolver(Caja caja, const std::string& escrito) {
  if (Texto(caja) != escrito) CambiarCaja(caja, escrito);
}

std::optional<std::string> EditorConfig::PrepararEnvioArchivo(Caja caja) {
  envio_.reset();
  const std::string escrito = Texto(caja);
  const int reloj = actual_;
  if (!PrepararConexion()) {
    // The record in hand was refused and stays shown to be corrected: its
    // box keeps the name typed. A record of another clock shown in its
    // place, or one the validation emptied, has no such box any more.
    if (actual_ == reloj && !Registro().Libre()) Devolver(caja, escrito);
    return std::nullopt;
  }
  envio_ = EnvioArchivo{caja, escrito, Texto(caja), actual_};
  return escrito;
}

void EditorConfig::TrasEnvioArchivo(bool enviado) {
  if (!envio_) return;
  const EnvioArchivo e = std::move(*envio_);
  envio_.reset();
  // While the send waited the operator may have shown another clock or
  // typed another name: that box is left as it is.
  if (enviado || actual_ != e.reloj || Texto(e.caja) != e.validado) return;
  Devolver(e.caja, e.escrito);
}

}  // namespace vw
