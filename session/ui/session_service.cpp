#include "session/ui/session_service.h"

#include <QTimer>

#include <cctype>

#include "core/logs.h"
#include "app/ui/banner_window.h"
#include "link/link_support.h"
#include "session/runner_communicator.h"

namespace vw {

namespace {

// How often a session that waits for the line looks at it again.
constexpr int kRevisarLineaMs = 250;

// `texto` with its first letter in capitals.
std::string Mayuscula(std::string texto) {
  if (!texto.empty()) texto[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(texto[0])));
  return texto;
}

}  // namespace

ServicioComunicaciones::ServicioComunicaciones(ContextoSesionUi& contexto)
    : ctx_(contexto) {
  espera_.setInterval(kRevisarLineaMs);
  QObject::connect(&espera_, &QTimer::timeout, [this] { RevisarEspera(); });
}

ServicioComunicaciones::~ServicioComunicaciones() {
  delete comunica_.data();
  delete frmFallas_.data();
}

void ServicioComunicaciones::UsarDialogo(Enlace& enlace, EstadoEscritor& escritor,
                                         std::function<ServiciosEscritor()> servicios,
                                         SepararDelReloj separar,
                                         TerminalHuellas* huellas) {
  enlace_ = &enlace;
  fabrica_ = [this, &enlace, &escritor, servicios, separar, huellas](EstadoSesion& sesion, VistaSesion& vista) {
    ServiciosSesion s;
    if (servicios) s.escritor = servicios();
    s.Separar = separar;
    s.AgregarFalla = [this](const std::string& linea) { AgregarFalla(linea); };
    s.MostrarEquiposARestaurar = [this](const std::vector<std::string>& mensajes) {
      ctx_.arranque.SBList = mensajes;
    };
    s.MostrarCartel = [this](const std::string& texto, int segundos) { MostrarCartel(ctx_, texto, segundos); };
    s.idioma = ctx_.shell.IdiomaActual;
    s.huellas = huellas;
    return std::make_unique<ComunicadorDialogo>(enlace, sesion, vista, escritor, s);
  };
}

void ServicioComunicaciones::Descartar(VentanaComunica* v) {
  if (v == nullptr) return;
  if (!v->Terminada()) v->Cerrar();
  // A window whose handler is still running deletes itself when it returns.
  if (!v->Ocupada()) delete v;
}

bool ServicioComunicaciones::LineaDeOtraVentana() const {
  return enlace_ != nullptr && LineaOcupada(enlace_->estado);
}

void ServicioComunicaciones::RevisarEspera() {
  if (!pendiente_) {
    espera_.stop();
    return;
  }
  // Looked at from whatever waits for window events: inside the command's
  // own waits the line is still held. Opened now, the session opens by
  // itself: the operator asked for it a while ago, or nobody did.
  if (LineaDeOtraVentana()) return;
  const Iniciativa::Propia porSiMisma(ctx_.entorno.dialogos.IniciativaPropia());
  AbrirComunica(pendiente_->segundos, pendiente_->desatendida);
}

void ServicioComunicaciones::AbrirComunica(int segundosParaComenzar, bool desatendida) {
  if (ctx_.comunicaciones.ComunicacionEnCurso) {
    // A session began meanwhile (the scheduler's): it is the one asked for.
    pendiente_.reset();
    espera_.stop();
    return;
  }
  if (LineaDeOtraVentana()) {
    // The first request's countdown stands.
    if (!pendiente_) {
      pendiente_ = Pendiente{segundosParaComenzar, desatendida, ctx_.entorno.tiempo.Milisegundos()};
      // What the command waits for, when it waits for the operator, is
      // said too: the operator may answer it.
      const std::string& por = enlace_->estado.esperaDelOperador;
      std::string texto = TextoSesionTrasComando(ctx_.Idioma());
      GrabarTrace(ctx_.entorno, "Comunicaci\xF3n en espera: " + EsperaEnLinea(enlace_->estado));
      if (!por.empty()) texto += "\r\n" + Mayuscula(por) + ".";
      ctx_.entorno.dialogos.Aviso(texto, "", Icono::Informacion);
    }
    espera_.start();
    return;
  }
  pendiente_.reset();
  espera_.stop();
  Descartar(comunica_.data());
  QWidget* padre = ctx_.Padre();
  ServiciosComunica servicios{ctx_.comunicaciones, fabrica_,
                              [this](const std::string& linea) { AgregarFalla(linea); },
                              [this] { MostrarFallas(); },
                              [this] {
                                if (!alTerminarSesion_) return;
                                // Run once the handler that ended the session has returned.
                                QTimer::singleShot(0, [despues = std::move(alTerminarSesion_)] { despues(); });
                                alTerminarSesion_ = nullptr;
                              }};
  auto* v = new VentanaComunica(ctx_, std::move(servicios), padre);
  comunica_ = v;
  if (!v->Cargar(segundosParaComenzar, desatendida)) return;
  v->Mostrar();
}

std::optional<int64_t> ServicioComunicaciones::EnEsperaDesde() const {
  if (!pendiente_) return std::nullopt;
  return pendiente_->desdeMs;
}

bool ServicioComunicaciones::TerminarSesion(std::function<void()> despues) {
  if (!ctx_.comunicaciones.ComunicacionEnCurso || comunica_.isNull() || comunica_->Terminada())
    return false;
  // Asked twice (a second signal): the first request stands.
  if (alTerminarSesion_) return true;
  alTerminarSesion_ = std::move(despues);
  comunica_->close();
  return true;
}

VentanaFrmFallas& ServicioComunicaciones::AsegurarFrmFallas() {
  if (frmFallas_.isNull()) {
    frmFallas_ = new VentanaFrmFallas(ctx_, ctx_.fallas, ctx_.Padre());
    frmFallas_->Cargar();
  }
  return *frmFallas_;
}

void ServicioComunicaciones::CargarOculta() { AsegurarFrmFallas(); }

void ServicioComunicaciones::MostrarFallas() { AsegurarFrmFallas().Mostrar(); }

void ServicioComunicaciones::AgregarFalla(const std::string& linea) {
  // The log must hold the file's entries before one is added, or the save
  // that follows would drop them.
  AsegurarFrmFallas();
  if (!ctx_.fallas.AgregarFalla(linea)) {
    GrabarError(ctx_.entorno, "AgregarFalla", 75, std::string(kArchivoRegistroFallas));
    AvisarLogNoEscrito(ctx_.shell.logs, kArchivoRegistroFallas);
  }
  frmFallas_->Refrescar();
}

void ConectarComunicaciones(ServicioComunicaciones& servicio, Subsistemas& subsistemas,
                            ManejadoresMenu& menus) {
  subsistemas.fallas = &servicio;
  subsistemas.comunicaciones = &servicio;
  menus.MenuVerFallas = [&servicio] { servicio.MostrarFallas(); };
}

}  // namespace vw
