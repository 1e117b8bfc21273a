#include "session/ui/session_service.h"

#include <QTimer>

#include "core/logs.h"
#include "app/ui/banner_window.h"
#include "session/runner_communicator.h"

namespace vw {

ServicioComunicaciones::ServicioComunicaciones(ContextoSesionUi& contexto)
    : ctx_(contexto) {}

ServicioComunicaciones::~ServicioComunicaciones() {
  delete comunica_.data();
  delete frmFallas_.data();
}

void ServicioComunicaciones::UsarDialogo(Enlace& enlace, EstadoEscritor& escritor,
                                         std::function<ServiciosEscritor()> servicios,
                                         SepararDelReloj separar,
                                         TerminalHuellas* huellas) {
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

void ServicioComunicaciones::AbrirComunica(int segundosParaComenzar) {
  if (ctx_.comunicaciones.ComunicacionEnCurso) return;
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
  if (!v->Cargar(segundosParaComenzar)) return;
  v->Mostrar();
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
  menus.MenuVerFallas = [&servicio] { servicio.MostrarFallas(); };
}

}  // namespace vw
