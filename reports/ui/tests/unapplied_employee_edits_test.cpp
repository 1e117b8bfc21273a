// Employees edited in the employee editor and neither applied nor dropped
// never reach a report: the editor's close box asks as its Cancelar does,
// and a report (the month listing, its outputs, the day list, closing the
// window) first has the edits saved or dropped by the same question. After
// No every reader, and the correction saved from the month grid, works from
// the employee file.
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "reports/ui/tests/report_window_fixture.h"

namespace vw {
namespace {

using prueba::Linea;
using V = std::vector<std::string>;

std::string Texto(const QString& q) { return Win1252DeQString(q); }

constexpr const char* kPregunta = "Los datos fueron modificados. Desea salvarlos.";

// PEREZ JUAN (card 12345) keeps H1 in his file; the night schedule NOCHE
// (22:00-06:00) is there to be given to him in the editor.
struct Ediciones : Listados {
  Ediciones() {
    prueba::Horario noche = prueba::TodosLosDias("22000600");
    noche.codigo = "NOCHE";
    p.Escribir("Horarios.Txt",
               prueba::TodosLosDias("0800120013001700").Registro() + "\r\n" + noche.Registro() + "\r\n");
  }
  // The report window open and the employee editor opened from its menu,
  // with NOCHE given to PEREZ JUAN and not applied.
  VentanaLegajos1* NocheSinAplicar(VentanaListados& v) {
    v.Accion("MenuLegajos")->trigger();
    auto* e = VentanaDeTipo<VentanaLegajos1>();
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return nullptr;
    EXPECT_EQ(Texto(e->Grilla()->item(1, 0)->text()), "PEREZ JUAN");
    e->Grilla()->setCurrentCell(1, 3);
    e->EditarCelda();
    e->ListaHorarios()->setCurrentRow(1);
    e->ElegirHorario();
    EXPECT_EQ(Texto(e->Grilla()->item(1, 3)->text()), "NOCHE");
    EXPECT_TRUE(e->BotonAplicar()->isEnabled());
    return e;
  }
  // The employee editor holding NOCHE for PEREZ JUAN, not applied, and the
  // month listing open with him ticked.
  VentanaListados& MesConNocheSinAplicar() {
    VentanaListados& v = Abrir();
    editor = NocheSinAplicar(v);
    v.ProcesarMesCompleto();
    Listados::Marcar(v, {"PEREZ JUAN"});
    return v;
  }
  VentanaLegajos1* editor = nullptr;

  std::string HorarioDePerez() const { return Trim(programa.maestros.legajos[2].Horario); }
  bool ArchivoConNoche() const { return p.Leer("Emples00.TXT").find("NOCHE") != std::string::npos; }
  int VecesPreguntado() const {
    const V m = Mensajes();
    return static_cast<int>(std::count(m.begin(), m.end(), kPregunta));
  }
};

// What the month listing of PEREZ JUAN shows on Monday the 5th.
void EsperarHorarioDelArchivo(VentanaListados& v) {
  EXPECT_EQ(v.Hoja().NombreActual, "PEREZ JUAN");
  EXPECT_EQ(Trim(v.Hoja().CodigoHorarioActual), "H1");
  EXPECT_EQ(Texto(v.PanelFich()->title()), "Marcaciones del mes mar/2018 = PEREZ JUAN (7)  H1");
  EXPECT_EQ(Listados::Celda(v, 5, 1), "08:00");
  EXPECT_EQ(Listados::Celda(v, 5, 4), "17:00");
  EXPECT_EQ(Listados::Celda(v, 5, kColumnaNormales), "08:00");
}

// The close box does what Cancelar does: with changes it asks; Cancel keeps
// the window and the edits, Yes writes them, No drops them, and the month
// listing and the text file that follow show what the file says.
TEST(EdicionesDeLegajos, the_close_box_asks_as_cancelar_and_the_reports_follow_the_answer) {
  struct Caso {
    Respuesta respuesta;
    bool abierta;
    const char* horario;
    bool grabado;
  };
  for (const Caso& c : {Caso{Respuesta::Cancel, true, "NOCHE", false}, Caso{Respuesta::No, false, "H1", false},
                        Caso{Respuesta::Yes, false, "NOCHE", true}}) {
    SCOPED_TRACE(static_cast<int>(c.respuesta));
    Ediciones l;
    VentanaListados& v = l.Abrir();
    VentanaLegajos1* e = l.NocheSinAplicar(v);
    ASSERT_NE(e, nullptr);
    l.Respuestas({c.respuesta});
    e->close();
    EXPECT_EQ(l.VecesPreguntado(), 1);
    EXPECT_EQ(e->isVisible(), c.abierta);
    EXPECT_EQ(e->BotonAplicar()->isEnabled(), c.abierta);
    EXPECT_EQ(l.HorarioDePerez(), c.horario);
    EXPECT_EQ(Texto(e->Grilla()->item(1, 3)->text()), c.horario);
    EXPECT_EQ(l.ArchivoConNoche(), c.grabado);
    if (c.abierta) continue;

    // Nothing is left to ask about: the listing and the text file use the
    // schedule the file holds.
    v.ProcesarMesCompleto();
    Listados::Marcar(v, {"PEREZ JUAN"});
    v.ProceseFich();
    EXPECT_EQ(Trim(v.Hoja().CodigoHorarioActual), c.horario);
    if (c.respuesta == Respuesta::No) EsperarHorarioDelArchivo(v);
    Listados::Marcar(v, {"PEREZ JUAN"});
    const std::string ruta = (l.p.temporal.Ruta() / "mes.txt").string();
    l.Archivos({ruta});
    v.GenerarTexto();
    const std::string texto = l.p.Leer("mes.txt");
    EXPECT_NE(texto.find(std::string("    Horario: ") + c.horario + "\r\n"), std::string::npos);
    if (c.respuesta == Respuesta::No) {
      EXPECT_NE(texto.find("    lun 05  08:00 12:00 13:00 17:00    08:00"), std::string::npos);
    }
    EXPECT_EQ(l.VecesPreguntado(), 1);
  }
}

// With the editor open and its edits live, the month listing first asks the
// editor's question. Cancel lists nothing; No drops the edits, and the
// grid, its hours and title and a correction saved from it come from the
// file.
TEST(EdicionesDeLegajos, the_month_listing_asks_first_and_after_no_works_from_the_file) {
  Ediciones l;
  VentanaListados& v = l.MesConNocheSinAplicar();
  VentanaLegajos1* e = l.editor;
  ASSERT_NE(e, nullptr);

  l.Respuestas({Respuesta::Cancel});
  v.ProceseFich();
  EXPECT_EQ(l.VecesPreguntado(), 1);
  EXPECT_EQ(v.Hoja().NombreActual, "") << "nothing was listed";
  EXPECT_EQ(l.HorarioDePerez(), "NOCHE");
  EXPECT_TRUE(e->BotonAplicar()->isEnabled());

  l.Respuestas({Respuesta::No});
  v.ProceseFich();
  EXPECT_EQ(l.VecesPreguntado(), 2);
  EsperarHorarioDelArchivo(v);
  EXPECT_TRUE(e->isVisible()) << "the editor stays open, showing the file's rows";
  EXPECT_EQ(Texto(e->Grilla()->item(1, 3)->text()), "H1");
  EXPECT_FALSE(e->BotonAplicar()->isEnabled());

  // A correction typed and saved from this grid: 06:00 on Tuesday the 6th
  // lies in Tuesday's day window and goes to Tuesday's file (the night
  // schedule's work day runs from 14:00 to 14:00: it would have been dated
  // the 7th and written to Wednesday's file).
  Listados::Ir(v, 6, 2);
  QTest::keyClicks(v.GridFM(), "0");
  QTest::keyClicks(v.InputFichada(), "600");
  QTest::keyClick(v.InputFichada(), Qt::Key_Return);
  ASSERT_TRUE(v.Hoja().pendiente);
  v.AplicarFich();
  const V seis = l.LeerDiario("06");
  ASSERT_EQ(seis.size(), 2u);
  EXPECT_EQ(seis[1].rfind("0000012345 06/03/18 06:00 AGREG ", 0), 0u) << seis[1];
  EXPECT_TRUE(l.LeerDiario("07").empty());
  EXPECT_EQ(l.VecesPreguntado(), 2);
}

// Yes to the listing's question writes the edits first: the listing then
// shows them, as the file now holds them.
TEST(EdicionesDeLegajos, yes_to_the_listing_s_question_saves_the_edits_it_then_shows) {
  Ediciones l;
  VentanaListados& v = l.MesConNocheSinAplicar();
  VentanaLegajos1* e = l.editor;
  ASSERT_NE(e, nullptr);
  l.Respuestas({Respuesta::Yes});
  v.ProceseFich();
  EXPECT_TRUE(l.ArchivoConNoche());
  EXPECT_FALSE(e->BotonAplicar()->isEnabled());
  EXPECT_EQ(Trim(v.Hoja().CodigoHorarioActual), "NOCHE");
}

// The other readers ask too: the text output, the day list, and closing the
// report window (which takes the editor along); Cancel keeps everything as
// it was, the window open.
TEST(EdicionesDeLegajos, the_outputs_the_day_list_and_closing_the_window_ask_first) {
  Ediciones l;
  VentanaListados& v = l.MesConNocheSinAplicar();
  VentanaLegajos1* e = l.editor;
  ASSERT_NE(e, nullptr);

  l.Respuestas({Respuesta::Cancel});
  v.GenerarTexto();
  EXPECT_EQ(l.VecesPreguntado(), 1);
  EXPECT_FALSE(l.p.Existe("mes.txt"));
  EXPECT_TRUE(l.p.dialogos.archivos.empty()) << "no file was asked for";

  l.Respuestas({Respuesta::Cancel});
  v.ProcesarUnDia();
  EXPECT_EQ(l.VecesPreguntado(), 2);
  EXPECT_EQ(v.ModoListado(), kModoMes) << "the day list did not open";

  v.Salir();  // closes the panels: nothing asked
  EXPECT_EQ(l.VecesPreguntado(), 2);
  l.Respuestas({Respuesta::Cancel});
  v.Salir();  // the window, and the editor with it
  EXPECT_EQ(l.VecesPreguntado(), 3);
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(l.HorarioDePerez(), "NOCHE");

  // The program's exit: No drops the edits and the window closes.
  l.Respuestas({Respuesta::No});
  EXPECT_TRUE(v.SoltarParaSalir());
  EXPECT_EQ(l.VecesPreguntado(), 4);
  EXPECT_FALSE(l.ArchivoConNoche());
}

}  // namespace
}  // namespace vw
