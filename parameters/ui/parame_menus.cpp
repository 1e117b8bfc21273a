// The option menus of the window Parame: built from the menu model, drawn
// from it, and each item's change of it.
#include <QCheckBox>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "parameters/parameter_texts.h"
#include "parameters/parametrization.h"
#include "parameters/ui/parame_window.h"
#include "platform/qt/qt_text.h"

namespace vw {

namespace tp = texto_param;

namespace {

// Table texts arrive as Windows-1252 bytes and have to be converted before Qt shows them. The
// captions written as QStringLiteral are already Unicode and bypass this.
QString Q(std::string_view t) { return QStringDeWin1252(t); }

// The special cards' items, in the order of the card kinds.
constexpr const char* kNombresEspeciales[4] = {"aybcard", "borratabla", "supercard", "HuellaCard"};

}  // namespace

// The action is registered in acciones_ under its object name, and Dibujar finds it again only by
// that name. Names must therefore be unique: a second action under the same name would take over
// the entry, and the first would stop following the model. With a null menu the action is left
// unplaced, for ItemDeBarra to put on the bar.
QAction* VentanaParame::NuevaAccion(QMenu* menu, const QString& nombre, const QString& texto,
                                    std::function<void()> alElegir) {
  auto* a = new QAction(texto, this);
  a->setObjectName(nombre);
  if (menu) menu->addAction(a);
  acciones_[nombre] = a;
  // The signal is triggered, not toggled, because setChecked does not emit it: Dibujar can set the
  // ticks without running the handlers again. The busy test is made when the item is chosen, so
  // this one check covers the items made here.
  connect(a, &QAction::triggered, this, [this, alElegir] {
    if (!Ocupado()) alElegir();
  });
  return a;
}

// What is registered is the menu's action, not the menu, since Dibujar works on QAction: disabling
// that action closes the whole menu. The suffix on the object name keeps menu and action apart for
// Qt, while the map key stays the plain name.
QMenu* VentanaParame::MenuDeBarra(const QString& nombre, const QString& texto) {
  QMenu* menu = menuBar()->addMenu(texto);
  menu->setObjectName(nombre);
  menu->menuAction()->setObjectName(nombre + QStringLiteral("Accion"));
  acciones_[nombre] = menu->menuAction();
  // An option menu opened hides the technician's console.
  connect(menu, &QMenu::aboutToShow, this, [this] { MostrarConsolaTecnica(false); });
  return menu;
}

// The action is returned so that the caller can go on configuring it, as ConstruirMenus does to
// hide two of the items.
QAction* VentanaParame::ItemDeBarra(const QString& nombre, const QString& texto, std::function<void()> alElegir) {
  QAction* a = NuevaAccion(nullptr, nombre, texto, std::move(alElegir));
  menuBar()->addAction(a);
  return a;
}

// The order of these calls is the order of the items on the bar. The constructor runs this before
// the lists and panels exist, which works because the handlers touch those widgets only once an
// item is chosen.
void VentanaParame::ConstruirMenus() {
  // Equipo, Display, Aplicar, Técnico and Salir are items of the bar itself.
  ItemDeBarra(QStringLiteral("Equipo"), QStringLiteral("&Equipo"), [this] { MostrarLista(); });
  // The service is optional: it is tested before the call, and without it the item does nothing.
  ItemDeBarra(QStringLiteral("Modulos"), QStringLiteral("M&ódulos Ethernet"), [this] {
    if (s_.modulosEthernet) s_.modulosEthernet();
  })->setVisible(false);
  ConstruirLectores();
  ConstruirSensores();
  ConstruirTarjeta();
  ItemDeBarra(QStringLiteral("Display"), QStringLiteral("&Display"), [this] { PedirDisplay(); });
  ConstruirMisce();
  ItemDeBarra(QStringLiteral("Aplicar"), QStringLiteral("A&plicar"), [this] { AbrirAplicar(); });
  // Although hidden, the item stays registered, and the same method can be reached through the
  // square tecnico2_ in eventFilter.
  ItemDeBarra(QStringLiteral("Tecnico"), QStringLiteral("Té&cnico"), [this] { Tecnico(); })->setVisible(false);
  ItemDeBarra(QStringLiteral("Salir"), QStringLiteral("&Salir"), [this] { Salir(); });
}

void VentanaParame::ConstruirLectores() {
  QMenu* lectores = MenuDeBarra(QStringLiteral("Lectores"), QStringLiteral("&Lectores"));
  QMenu* codigo = lectores->addMenu(QStringLiteral("&Tipo de lector"));
  codigo->setObjectName(QStringLiteral("codigo"));
  for (int i = 0; i < 12; ++i) {
    // The index i ties four things together: the action's name, its caption, the slot of the model
    // it marks and the name Dibujar looks up. Changing the range here means changing the loop in
    // Dibujar as well.
    QAction* a = NuevaAccion(codigo, QStringLiteral("CardType_%1").arg(i), Q(TituloTipoTarjeta(ctx_.Textos(), i)),
                             [this, i] {
                               // The row is cleared before one slot is marked, so a single card
                               // type stays chosen. Choosing the marked type again keeps it
                               // marked, where Opcion would have turned it off.
                               for (Item& c : m_.CardType) c.marcado = false;
                               m_.CardType[static_cast<size_t>(i)].marcado = true;
                               Marcar(true);
                               Dibujar();
                             });
    a->setCheckable(true);
  }
  // Readers count from 1 and uses from 0, so menulec2_0 is the first use of the second reader. The
  // captions are read as eight consecutive texts starting at UsosLector.
  for (int l = 1; l <= 2; ++l) {
    QMenu* lector = lectores->addMenu(QStringLiteral("Lector &%1").arg(l));
    lector->setObjectName(QStringLiteral("Lector%1").arg(l));
    for (int n = 0; n < 8; ++n) {
      NuevaAccion(lector, QStringLiteral("menulec%1_%2").arg(l).arg(n), Q(ctx_.Textos()[tp::UsosLector + n]), [this, l, n] {
        // Uses are independent ticks: Opcion flips this one and leaves the other seven as they
        // are.
        Opcion((l == 1 ? m_.menulec1 : m_.menulec2)[static_cast<size_t>(n)], true);
      })->setCheckable(true);
    }
    NuevaAccion(lector, QStringLiteral("Huella%1").arg(l), QStringLiteral("Con huella digital"), [this, l] {
      Opcion(l == 1 ? m_.Huella1 : m_.Huella2, false);
    })->setCheckable(true);
  }
}

void VentanaParame::ConstruirSensores() {
  QMenu* sensores = MenuDeBarra(QStringLiteral("menuSensores"), QStringLiteral("Se&nsores"));
  for (int s = 1; s <= 2; ++s) {
    QMenu* sensor = sensores->addMenu(QStringLiteral("Sensor %1").arg(s));
    // These references name members of m_, so the handlers that capture them stay valid for the
    // window's life, beyond this loop. Replacing them with local copies would make the handlers
    // change something Dibujar does not read.
    auto& uso = s == 1 ? m_.UsoSens1 : m_.UsoSens2;
    Item& na = s == 1 ? m_.S1NA : m_.S2NA;
    Item& nc = s == 1 ? m_.S1NC : m_.S2NC;
    NuevaAccion(sensor, QStringLiteral("UsoSens%1_0").arg(s), QStringLiteral("Activo"), [this, &uso] { Opcion(uso[0], false); })
        ->setCheckable(true);
    NuevaAccion(sensor, QStringLiteral("UsoSens%1_1").arg(s), QStringLiteral("Portero eléctrico %1").arg(s),
                [this, &uso] { Opcion(uso[1], false); })
        ->setCheckable(true);
    // The two contact types exclude each other, so both items pass the same pair to Exclusivo and
    // differ only in the one they choose. The uses above go through Opcion and can be marked
    // together.
    NuevaAccion(sensor, QStringLiteral("S%1NA").arg(s), QStringLiteral("Normal abierto"), [this, &na, &nc] {
      Exclusivo({&na, &nc}, na, false);
    })->setCheckable(true);
    NuevaAccion(sensor, QStringLiteral("S%1NC").arg(s), QStringLiteral("Normal cerrado"), [this, &na, &nc] {
      Exclusivo({&na, &nc}, nc, false);
    })->setCheckable(true);
  }
  NuevaAccion(sensores, QStringLiteral("PuertaAbierta"), QStringLiteral("Alarma de puerta abierta"),
              [this] { PedirPuertaAbierta(); });
}

void VentanaParame::ConstruirTarjeta() {
  QMenu* tarjeta = MenuDeBarra(QStringLiteral("Tarjeta"), QStringLiteral("&Tarjeta"));
  NuevaAccion(tarjeta, QStringLiteral("formato"), QStringLiteral("&Formato"), [this] { PedirFormato(); });
  QMenu* especiales = tarjeta->addMenu(QStringLiteral("Tarjetas &especiales"));
  especiales->setObjectName(QStringLiteral("especiales"));
  // The list sets the order on screen, while t remains the card's kind, which selects its name
  // here and its prompt later. Captions are left empty because Dibujar composes them with the
  // card's number.
  for (int t : {Supervisor, Enrolador, AltasBajas, Borrado})
    NuevaAccion(especiales, QString::fromLatin1(kNombresEspeciales[t]), QString(), [this, t] { PedirTarjetaEspecial(t); });
}

void VentanaParame::ConstruirMisce() {
  QMenu* misce = MenuDeBarra(QStringLiteral("Misce"), QStringLiteral("&Misceláneos"));
  NuevaAccion(misce, QStringLiteral("Abrepuerta"), QStringLiteral("Abrepuerta"), [this] { Opcion(m_.Abrepuerta, true); })
      ->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("DobleTH"), QStringLiteral("Doble tabla de habilitados"), [this] {
    pictureDth_->show();
    pictureDth_->raise();
  })->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("AntiPassBack"), QStringLiteral("Antipassback"), [this] { Opcion(m_.AntiPassBack, true); })
      ->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("dentrada"), QStringLiteral("Ficha solo entradas"), [this] {
    // An unmarked dentrada is about to be marked by Opcion, so its opposite is cleared first. With
    // dsalida marked, one choice of dentrada leaves only dentrada on, and a second choice leaves
    // both off. Exclusivo would not do here, since it cannot leave the pair empty.
    if (!m_.dentrada.marcado) m_.dsalida.marcado = false;
    Opcion(m_.dentrada, true);
  })->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("dsalida"), QStringLiteral("Ficha solo salidas"), [this] {
    // The same rule in the other direction; the test has to come before Opcion, which flips the
    // very value tested.
    if (!m_.dsalida.marcado) m_.dentrada.marcado = false;
    Opcion(m_.dsalida, true);
  })->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("regisuspe"), QStringLiteral("Registra suspendidos"), [this] { Opcion(m_.regisuspe, true); })
      ->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("TimeApertura"), QStringLiteral("Tiempo de abrepuerta"), [this] { TiempoApertura(); });
  NuevaAccion(misce, QStringLiteral("PCacheo"), QStringLiteral("Porcentaje de Cacheo"), [this] { PedirCacheo(); });
  NuevaAccion(misce, QStringLiteral("mcomedor"), QStringLiteral("&Comedor"), [this] {
    logTxt_->hide();
    Opcion(m_.mcomedor, true);
  })->setCheckable(true);
  ConstruirImpresoras(misce);
  NuevaAccion(misce, QStringLiteral("modem"), QStringLiteral("Por modem"), [this] { Modem(); })->setCheckable(true);
  ConstruirTeclasFuncion(misce);
  NuevaAccion(misce, QStringLiteral("HacerDMP"), QStringLiteral("Hacer DUMP"), [this] {
    // The work is handed over as a function because it may have to wait: it runs at once if the
    // stored technician's code still holds, otherwise after a correct one is typed.
    ConAccesoTecnico([this] { Dump(); });
  });
  NuevaAccion(misce, QStringLiteral("mCP"), QStringLiteral("Conseguir Parametros del Reloj"), [this] {
    ConAccesoTecnico([this] { ParametrosArchivo(false, false); });
  });
  NuevaAccion(misce, QStringLiteral("mEP"), QStringLiteral("Enviar Parametros al Reloj"), [this] {
    ConAccesoTecnico([this] { ParametrosArchivo(true, false); });
  });
}

void VentanaParame::ConstruirImpresoras(QMenu* misce) {
  QMenu* tipoprn = misce->addMenu(QStringLiteral("Tipo de impresora"));
  tipoprn->setObjectName(QStringLiteral("tipoprn"));
  // This submenu does not come from MenuDeBarra, so its action is registered by hand; without the
  // entry Dibujar could not enable or disable it.
  acciones_[QStringLiteral("tipoprn")] = tipoprn->menuAction();
  struct Impresora {
    const char* nombre;
    // A pointer to member names the field without tying the table to an object; the handler
    // applies it to m_ when the item is chosen.
    Item MenusParametros::*item;
  };
  for (const Impresora& i : {Impresora{"prnticketEPS", &MenusParametros::prnticketEPS},
                             Impresora{"prnticketCIT", &MenusParametros::prnticketCIT},
                             Impresora{"prnlinea", &MenusParametros::prnlinea}}) {
    // The handler captures this copy, because i refers to an element of a temporary list that is
    // gone after the loop.
    auto miembro = i.item;
    NuevaAccion(tipoprn, QString::fromLatin1(i.nombre), QString(), [this, miembro] {
      Item& elegido = m_.*miembro;
      if (elegido.marcado) return;
      Exclusivo({&m_.prnticketEPS, &m_.prnticketCIT, &m_.prnlinea}, elegido, true);
    })->setCheckable(true);
  }
}

// Four keys with two alternatives each: for key n the alternatives sit at n and n + 4 of fn_xtoc,
// and funcion_hab[n] tells whether the key is in use.
void VentanaParame::ConstruirTeclasFuncion(QMenu* misce) {
  QMenu* tfuncion = misce->addMenu(QStringLiteral("Tecla de función"));
  tfuncion->setObjectName(QStringLiteral("tfuncion"));
  acciones_[QStringLiteral("tfuncion")] = tfuncion->menuAction();
  for (int n = 0; n < 4; ++n)
    NuevaAccion(tfuncion, QStringLiteral("funcion_hab_%1").arg(n), QString(), [this, n] {
      Item& f = m_.funcion_hab[static_cast<size_t>(n)];
      f.marcado = !f.marcado;
      // Both alternatives of the key follow its tick: turning on key 1 enables fn_xtoc 1 and 5,
      // and turning it off disables both.
      m_.fn_xtoc[static_cast<size_t>(n)].habilitado = m_.fn_xtoc[static_cast<size_t>(n + 4)].habilitado = f.marcado;
      Marcar(true);
      Dibujar();
    })->setCheckable(true);
  for (int n = 0; n < 8; ++n)
    NuevaAccion(tfuncion, QStringLiteral("fn_xtoc_%1").arg(n), QString(), [this, n] {
      // The remainder finds the key and b its second alternative. For n = 6, a is 2 and b is 6, so
      // 2 is unmarked and 6 marked; n = 2 gives the same pair with the marks reversed.
      const size_t a = static_cast<size_t>(n % 4), b = a + 4;
      m_.fn_xtoc[a].marcado = n < 4;
      m_.fn_xtoc[b].marcado = n >= 4;
      Dibujar();
    })->setCheckable(true);
}

// ---------------------------------------------------------------------------
// Drawing the menus from the model.

void VentanaParame::Dibujar() {
  // A name without an action is skipped. The redraw covers the whole model each time, so a handler
  // that changes several items needs no list of what it touched.
  auto poner = [this](const QString& nombre, const Item& i) {
    if (QAction* a = Accion(nombre)) {
      a->setChecked(i.marcado);
      a->setEnabled(i.habilitado);
    }
  };
  auto habilitar = [this](const QString& nombre, bool h) {
    if (QAction* a = Accion(nombre)) a->setEnabled(h);
  };
  // The items of the bar carry only an enabled flag in the model, so they go through habilitar and
  // not poner.
  habilitar(QStringLiteral("Modulos"), m_.Modulos);
  habilitar(QStringLiteral("Lectores"), m_.Lectores);
  habilitar(QStringLiteral("menuSensores"), m_.menuSensores);
  habilitar(QStringLiteral("Tarjeta"), m_.Tarjeta);
  habilitar(QStringLiteral("Display"), m_.Display);
  habilitar(QStringLiteral("Misce"), m_.Misce);
  habilitar(QStringLiteral("Aplicar"), m_.Aplicar);
  habilitar(QStringLiteral("Tecnico"), m_.Tecnico);
  for (int i = 0; i < 12; ++i) poner(QStringLiteral("CardType_%1").arg(i), m_.CardType[static_cast<size_t>(i)]);
  for (int n = 0; n < 8; ++n) {
    poner(QStringLiteral("menulec1_%1").arg(n), m_.menulec1[static_cast<size_t>(n)]);
    poner(QStringLiteral("menulec2_%1").arg(n), m_.menulec2[static_cast<size_t>(n)]);
    poner(QStringLiteral("fn_xtoc_%1").arg(n), m_.fn_xtoc[static_cast<size_t>(n)]);
  }
  for (int n = 0; n < 4; ++n) poner(QStringLiteral("funcion_hab_%1").arg(n), m_.funcion_hab[static_cast<size_t>(n)]);
  poner(QStringLiteral("Huella1"), m_.Huella1);
  poner(QStringLiteral("Huella2"), m_.Huella2);
  poner(QStringLiteral("UsoSens1_0"), m_.UsoSens1[0]);
  poner(QStringLiteral("UsoSens1_1"), m_.UsoSens1[1]);
  poner(QStringLiteral("UsoSens2_0"), m_.UsoSens2[0]);
  poner(QStringLiteral("UsoSens2_1"), m_.UsoSens2[1]);
  poner(QStringLiteral("S1NA"), m_.S1NA);
  poner(QStringLiteral("S1NC"), m_.S1NC);
  poner(QStringLiteral("S2NA"), m_.S2NA);
  poner(QStringLiteral("S2NC"), m_.S2NC);
  for (const auto& [nombre, item] : std::vector<std::pair<QString, const Item*>>{
           {QStringLiteral("Abrepuerta"), &m_.Abrepuerta}, {QStringLiteral("DobleTH"), &m_.DobleTH},
           {QStringLiteral("AntiPassBack"), &m_.AntiPassBack}, {QStringLiteral("dentrada"), &m_.dentrada},
           {QStringLiteral("dsalida"), &m_.dsalida}, {QStringLiteral("regisuspe"), &m_.regisuspe},
           {QStringLiteral("mcomedor"), &m_.mcomedor}, {QStringLiteral("modem"), &m_.modem},
           {QStringLiteral("tipoprn"), &m_.tipoprn}, {QStringLiteral("tfuncion"), &m_.tfuncion},
           {QStringLiteral("prnticketEPS"), &m_.prnticketEPS}, {QStringLiteral("prnticketCIT"), &m_.prnticketCIT},
           {QStringLiteral("prnlinea"), &m_.prnlinea}})
    poner(nombre, *item);
  // The special cards' captions carry their numbers.
  const int textos[4] = {tp::AltasBajas, tp::BorrarTabla, tp::Supervisor, tp::Enrolador};
  for (int t = 0; t < 4; ++t) {
    // The caption starts afresh from the text table on each redraw, so numbers do not pile up: a
    // card 1234 gives the text followed by ": 1234". Until the model holds a value for the card,
    // the bare text is shown.
    std::string c = ctx_.Textos()[textos[t]];
    if (m_.valorEspecial[static_cast<size_t>(t)]) c += ": " + *m_.valorEspecial[static_cast<size_t>(t)];
    if (QAction* a = Accion(QString::fromLatin1(kNombresEspeciales[t]))) a->setText(Q(c));
  }
  // The check boxes are used without a null test, so Dibujar must not run before
  // ConstruirDobleTabla has created them.
  for (int l = 0; l < 3; ++l)
    for (int t = 0; t < 2; ++t) chk_[l][t]->setChecked(m_.tablaLector[static_cast<size_t>(l)][static_cast<size_t>(t)]);
}

// The new state comes from the model, not from the tick Qt has already flipped on the action; the
// redraw then brings the action into line with the model.
void VentanaParame::Opcion(Item& item, bool bandera) {
  item.marcado = !item.marcado;
  Marcar(bandera);
  Dibujar();
}

void VentanaParame::Exclusivo(std::initializer_list<Item*> grupo, Item& elegido, bool bandera) {
  // Items are compared by address, so elegido must itself belong to grupo; a copy of an item would
  // leave the whole group unmarked. Choosing the marked one again keeps it marked.
  for (Item* i : grupo) i->marcado = i == &elegido;
  Marcar(bandera);
  Dibujar();
}

}  // namespace vw
