<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant">
<context>
    <name>Kemvar</name>
    <message>
        <source>解一元一次方程：</source>
        <translation>解一元一次方程式</translation>
    </message>
    <message>
        <source>一元一次方程 系数 a</source>
        <translation>一元一次方程式 係數 a</translation>
    </message>
    <message>
        <source>一元一次方程 常数 b</source>
        <translation>一元一次方程式 常數 b</translation>
    </message>
    <message>
        <source>一元一次方程 求解</source>
        <translation>一元一次方程式 求解</translation>
    </message>
    <message>
        <source>一元一次方程 解 X</source>
        <translation>一元一次方程式 解 X</translation>
    </message>
    <message>
        <source>验算</source>
        <translation>驗算</translation>
    </message>
    <message>
        <source>一元一次方程 验算</source>
        <translation>一元一次方程式 驗算</translation>
    </message>
    <message>
        <source>解一元二次方程：</source>
        <translation>解一元二次方程式</translation>
    </message>
    <message>
        <source>一元二次方程 二次项系数 a</source>
        <translation>一元二次方程式 二次項係數 a</translation>
    </message>
    <message>
        <source>一元二次方程 一次项系数 b</source>
        <translation>一元二次方程式 一次項係數 b</translation>
    </message>
    <message>
        <source>一元二次方程 常数 c</source>
        <translation>一元二次方程式 常數 c</translation>
    </message>
    <message>
        <source>一元二次方程 求解</source>
        <translation>一元二次方程式 求解</translation>
    </message>
    <message>
        <source>一元二次方程 解 X1</source>
        <translation>一元二次方程式 解 X1</translation>
    </message>
    <message>
        <source>一元二次方程 解 X2</source>
        <translation>一元二次方程式 解 X2</translation>
    </message>
    <message>
        <source>一元二次方程 验算</source>
        <translation>一元二次方程式 驗算</translation>
    </message>
    <message>
        <source>解不完全三次方程：</source>
        <translation>解不完全三次方程式</translation>
    </message>
    <message>
        <source>不完全三次方程 一次项系数 p</source>
        <translation>不完全三次方程式 一次項係數 p</translation>
    </message>
    <message>
        <source>不完全三次方程 常数 q</source>
        <translation>不完全三次方程式 常數 q</translation>
    </message>
    <message>
        <source>不完全三次方程 求解</source>
        <translation>不完全三次方程式 求解</translation>
    </message>
    <message>
        <source>不完全三次方程 解 X</source>
        <translation>不完全三次方程式 解 X</translation>
    </message>
    <message>
        <source>不完全三次方程 验算</source>
        <translation>不完全三次方程式 驗算</translation>
    </message>
    <message>
        <source>解二/三元一次方程组：</source>
        <translation>解二/三元一次聯立方程式</translation>
    </message>
    <message>
        <source>方程组 第一个方程 X 的系数</source>
        <translation>聯立方程式 第一個方程式 X 的係數</translation>
    </message>
    <message>
        <source>方程组 第一个方程 Y 的系数</source>
        <translation>聯立方程式 第一個方程式 Y 的係數</translation>
    </message>
    <message>
        <source>方程组 第一个方程 Z 的系数</source>
        <translation>聯立方程式 第一個方程式 Z 的係數</translation>
    </message>
    <message>
        <source>方程组 第一个方程 常数项</source>
        <translation>聯立方程式 第一個方程式 常數項</translation>
    </message>
    <message>
        <source>方程组 第二个方程 X 的系数</source>
        <translation>聯立方程式 第二個方程式 X 的係數</translation>
    </message>
    <message>
        <source>方程组 第二个方程 Y 的系数</source>
        <translation>聯立方程式 第二個方程式 Y 的係數</translation>
    </message>
    <message>
        <source>方程组 第二个方程 Z 的系数</source>
        <translation>聯立方程式 第二個方程式 Z 的係數</translation>
    </message>
    <message>
        <source>方程组 第二个方程 常数项</source>
        <translation>聯立方程式 第二個方程式 常數項</translation>
    </message>
    <message>
        <source>方程组 第三个方程 X 的系数</source>
        <translation>聯立方程式 第三個方程式 X 的係數</translation>
    </message>
    <message>
        <source>方程组 第三个方程 Y 的系数</source>
        <translation>聯立方程式 第三個方程式 Y 的係數</translation>
    </message>
    <message>
        <source>方程组 第三个方程 Z 的系数</source>
        <translation>聯立方程式 第三個方程式 Z 的係數</translation>
    </message>
    <message>
        <source>方程组 第三个方程 常数项</source>
        <translation>聯立方程式 第三個方程式 常數項</translation>
    </message>
    <message>
        <source>方程组 解 X</source>
        <translation>聯立方程式 解 X</translation>
    </message>
    <message>
        <source>方程组 解 Y</source>
        <translation>聯立方程式 解 Y</translation>
    </message>
    <message>
        <source>方程组 解 Z</source>
        <translation>聯立方程式 解 Z</translation>
    </message>
    <message>
        <source>解得</source>
        <translation>解得</translation>
    </message>
    <message>
        <source>方程组 求解</source>
        <translation>聯立方程式 求解</translation>
    </message>
    <message>
        <source>方程组 验算</source>
        <translation>聯立方程式 驗算</translation>
    </message>
    <message>
        <source>请先求解</source>
        <translation>請先求解</translation>
    </message>
    <message>
        <source>求解后按 %1 看解题过程</source>
        <translation>求解後按 %1 看解題過程</translation>
    </message>
    <message>
        <source>按 %1 看解题过程</source>
        <translation>按 %1 看解題過程</translation>
    </message>
    <message>
        <source>读作 %1；“%2” 未读入</source>
        <translation>讀作 %1；「%2」未讀入</translation>
    </message>
    <message>
        <source>控制(&amp;C)</source>
        <translation>控制(&amp;C)</translation>
    </message>
    <message>
        <source>重置(&amp;N)</source>
        <translation>重設(&amp;N)</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>内容(&amp;H) </source>
        <translation>內容(&amp;H) </translation>
    </message>
    <message>
        <source>状态</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>简单说明：</source>
        <translation>簡單說明：</translation>
    </message>
    <message>
        <source>简单说明</source>
        <translation>簡單說明</translation>
    </message>
    <message>
        <source>欢迎指点     共同提高</source>
        <translation>歡迎指點     共同提高</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>版本 %1.%2.%3</source>
        <translation>版本 %1.%2.%3</translation>
    </message>
    <message>
        <source>     该程序可用于解决较简单的同元高次方<byte value="xd"/>
程和多元一次方程组，包括（一元一次方程、<byte value="xd"/>
一元二次方程、二元一次方程组、三元一次方<byte value="xd"/>
程组、不完全三次方程等），提供验算功能，<byte value="xd"/>
保证精度。可作为初、高中数学的重要工具之<byte value="xd"/>
一，欢迎下载。<byte value="xd"/>
<byte value="xd"/>
    该程序支持科学记数法。Eg.3×10^6（3<byte value="xd"/>
乘10的六次方）记作&quot;3E+6&quot;输入(电脑的输出<byte value="xd"/>
）；3×10^-6（3乘10的负六次方）记作<byte value="xd"/>
&quot;3E-6&quot;输入(或电脑的输出）。 <byte value="xd"/>
<byte value="xd"/>
    该程序为%1版，增设了一元二次方程的<byte value="xd"/>
虚数解，同时调整了数据的显示模式，使输出<byte value="xd"/>
更可观。 <byte value="xd"/>
 <byte value="xd"/>
</source>
        <translation>     本程式可用於解決較簡單的同元高次方<byte value="xd"/>
程式和多元一次聯立方程式，包括（一元一次<byte value="xd"/>
方程式、一元二次方程式、二元一次聯立方程<byte value="xd"/>
式、三元一次聯立方程式、不完全三次方程式<byte value="xd"/>
等），提供驗算功能，保證精確度。可作為<byte value="xd"/>
國、高中數學的重要工具之一，歡迎下載。<byte value="xd"/>
<byte value="xd"/>
    本程式支援科學記號。Eg.3×10^6（3<byte value="xd"/>
乘10的六次方）記作&quot;3E+6&quot;輸入(電腦輸出<byte value="xd"/>
）；3×10^-6（3乘10的負六次方）記作<byte value="xd"/>
&quot;3E-6&quot;輸入(或電腦輸出）。 <byte value="xd"/>
<byte value="xd"/>
    本程式為%1版，增設了一元二次方程式的<byte value="xd"/>
虛數解，同時調整了資料的顯示模式，使輸出<byte value="xd"/>
更可觀。 <byte value="xd"/>
 <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>一次项系数不能为0！</source>
        <translation>一次項係數不能為0！</translation>
    </message>
    <message>
        <source>一元二次方程二次项系数不能为0！</source>
        <translation>一元二次方程式二次項係數不能為0！</translation>
    </message>
    <message>
        <source>请注意：方程有两个共轭虚数根。</source>
        <translation>請注意：方程式有兩共軛虛根。</translation>
    </message>
    <message>
        <source>方程无实数解！</source>
        <translation>方程式無實數解！</translation>
    </message>
    <message>
        <source>请保证X、Y为有效元，其系数三个方程不能同时为零</source>
        <translation>請確認X、Y為有效的未知數，其係數不能在三個方程式中同時為零</translation>
    </message>
    <message>
        <source>两直线平行，方程组无解！</source>
        <translation>兩直線平行，聯立方程式無解！</translation>
    </message>
    <message>
        <source>不完全三元方程组，请重新调整顺序，使第一个方程的 X 项系数不为零。</source>
        <translation>不完全的三元聯立方程式，請重新調整順序，使第一個方程式的 X 項係數不為零。</translation>
    </message>
    <message>
        <source>方程组可能无解或不定方程有无数解，请重新调整顺序，或将数据输入完整后再试！</source>
        <translation>聯立方程式可能無解或有無限多組解，請重新調整順序，或將資料輸入完整後再試！</translation>
    </message>
    <message>
        <source>方程组可能无解，或重新调整顺序后再试！</source>
        <translation>聯立方程式可能無解，或重新調整順序後再試！</translation>
    </message>
    <message>
        <source>方程组解正确！</source>
        <translation>聯立方程式的解正確！</translation>
    </message>
    <message>
        <source>方程组解可能有误，请重新调整顺序后再试！</source>
        <translation>聯立方程式的解可能有誤，請重新調整順序後再試！</translation>
    </message>
    <message>
        <source>计算正确</source>
        <translation>計算正確</translation>
    </message>
    <message>
        <source>计算可能有误，请刷新后再试。</source>
        <translation>計算可能有誤，請重新整理後再試。</translation>
    </message>
    <message>
        <source>数值超出计算范围！</source>
        <translation>數值超出計算範圍！</translation>
    </message>
    <message>
        <source>分母不能为0！</source>
        <translation>分母不能為0！</translation>
    </message>
    <message>
        <source>No Root!</source>
        <translation>No Root!</translation>
    </message>
    <message>
        <source>精确值：</source>
        <translation>精確值：</translation>
    </message>
    <message>
        <source>方程组无唯一解</source>
        <translation>聯立方程式無唯一解</translation>
    </message>
    <message>
        <source>三个实根，无实数根式</source>
        <translation>三相異實根，無實數根式</translation>
    </message>
    <message>
        <source>精确值 %1：小数有舍入误差</source>
        <translation>精確值 %1：小數有舍入誤差</translation>
    </message>
    <message>
        <source>精确计算：方程组无唯一解</source>
        <translation>精確計算：聯立方程式無唯一解</translation>
    </message>
    <message>
        <source>精确值 %1：两根相等，小数有舍入误差</source>
        <translation>精確值 %1：兩根相等，小數有舍入誤差</translation>
    </message>
    <message>
        <source>精确值 %1：实数根，并非虚数根</source>
        <translation>精確值 %1：實根，並非虛根</translation>
    </message>
    <message>
        <source>精确值 %1：两根相等，为实数根，并非虚数根</source>
        <translation>精確值 %1：兩根相等，為實根，並非虛根</translation>
    </message>
    <message>
        <source>精确值 %1：虚数根，并非实数根</source>
        <translation>精確值 %1：虛根，並非實根</translation>
    </message>
    <message>
        <source>解题(&amp;J)</source>
        <translation>解題(&amp;J)</translation>
    </message>
    <message>
        <source>解题过程(&amp;J)</source>
        <translation>解題過程(&amp;J)</translation>
    </message>
    <message>
        <source>解题过程</source>
        <translation>解題過程</translation>
    </message>
    <message>
        <source>方法：</source>
        <translation>方法：</translation>
    </message>
    <message>
        <source>求解一个方程后，
这里写出它的解题过程。</source>
        <translation>求解一個方程式後，
這裡寫出它的解題過程。</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>复制 LaTeX</source>
        <translation>複製 LaTeX</translation>
    </message>
    <message>
        <source>复制 LaTeX 文档</source>
        <translation>複製 LaTeX 文件</translation>
    </message>
    <message>
        <source>复制 LaTeX 片段，第一行注明它需要的宏包；
右键单击可复制能直接编译的完整文档</source>
        <translation>複製 LaTeX 片段，第一行註明它需要的套件；
按右鍵可複製能直接編譯的完整文件</translation>
    </message>
    <message>
        <source>打印…</source>
        <translation>列印…</translation>
    </message>
    <message>
        <source>函数图像(&amp;G)</source>
        <translation>函數圖形(&amp;G)</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>圖形</translation>
    </message>
    <message>
        <source>原点不在图中，坐标轴画在图的边上</source>
        <translation>原點不在圖中，坐標軸畫在圖的邊上</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>复制图像</source>
        <translation>複製圖形</translation>
    </message>
    <message>
        <source>保存图像…</source>
        <translation>儲存圖形…</translation>
    </message>
    <message>
        <source>保存图像</source>
        <translation>儲存圖形</translation>
    </message>
    <message>
        <source>PNG 图像 (*.png)</source>
        <translation>PNG 圖檔 (*.png)</translation>
    </message>
    <message>
        <source>PNG 图像，2 倍大小 (*.png)</source>
        <translation>PNG 圖檔，2 倍大小 (*.png)</translation>
    </message>
    <message>
        <source>SVG 图像 (*.svg)</source>
        <translation>SVG 圖檔 (*.svg)</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>格線</translation>
    </message>
</context>
<context>
    <name>kemvar::graph</name>
    <message>
        <source>系数超出精确计算的范围，这里不作图。</source>
        <translation>係數超出精確計算的範圍，這裡不作圖。</translation>
    </message>
    <message>
        <source>分母不能为0，这里不作图。</source>
        <translation>分母不能為0，這裡不作圖。</translation>
    </message>
    <message>
        <source>这些点的坐标大小相差太悬殊，画在一张图里看不清，这里不作图。</source>
        <translation>這些點的坐標大小相差太懸殊，畫在一張圖裡看不清，這裡不作圖。</translation>
    </message>
    <message>
        <source>(%1, %2)</source>
        <translation>(%1, %2)</translation>
    </message>
    <message>
        <source>一次函数 %1 的图像是一条直线，与 x 轴交于点 (%2, %3)，与 y 轴交于点 (%4, %5)。</source>
        <translation>一次函數 %1 的圖形是一條直線，與 x 軸交於點 (%2, %3)，與 y 軸交於點 (%4, %5)（x 截距與 y 截距）。</translation>
    </message>
    <message>
        <source>一次函数 %1 的图像是过原点 (%2, %3) 的直线。</source>
        <translation>一次函數 %1 的圖形是通過原點 (%2, %3) 的直線。</translation>
    </message>
    <message>
        <source>直线与 x 轴交点的横坐标就是方程的解 %1。</source>
        <translation>直線與 x 軸交點的 x 坐標就是方程式的解 %1。</translation>
    </message>
    <message>
        <source>a = 0 时 %1 的图像是平行于 x 轴的直线，与 y 轴交于点 (%2, %3)。</source>
        <translation>a = 0 時 %1 的圖形是平行於 x 軸的水平線，與 y 軸交於點 (%2, %3)。</translation>
    </message>
    <message>
        <source>它与 x 轴没有公共点，所以方程 %1 没有解。</source>
        <translation>它與 x 軸沒有交點，所以方程式 %1 無解。</translation>
    </message>
    <message>
        <source>它就是 x 轴本身，所以任何实数都是方程 %1 的解。</source>
        <translation>它就是 x 軸本身，所以任何實數都是方程式 %1 的解。</translation>
    </message>
    <message>
        <source>二次函数 %1 的图像是抛物线，a &gt; 0，开口向上。</source>
        <translation>二次函數 %1 的圖形是拋物線，a &gt; 0，開口向上。</translation>
    </message>
    <message>
        <source>二次函数 %1 的图像是抛物线，a &lt; 0，开口向下。</source>
        <translation>二次函數 %1 的圖形是拋物線，a &lt; 0，開口向下。</translation>
    </message>
    <message>
        <source>顶点是 (%1, %2)，对称轴是直线 %3。</source>
        <translation>頂點是 (%1, %2)，對稱軸是直線 %3。</translation>
    </message>
    <message>
        <source>与 y 轴交于点 (%1, %2)，它关于对称轴的对称点是 (%3, %4)。</source>
        <translation>與 y 軸交於點 (%1, %2)（y 截距），它關於對稱軸的對稱點是 (%3, %4)。</translation>
    </message>
    <message>
        <source>与 y 轴交于点 (%1, %2)，就是顶点。</source>
        <translation>與 y 軸交於點 (%1, %2)（y 截距），就是頂點。</translation>
    </message>
    <message>
        <source>Δ &gt; 0，抛物线与 x 轴有两个交点 (%1, 0)、(%2, 0)，方程有两个不相等的实数根。</source>
        <translation>Δ &gt; 0，拋物線與 x 軸有兩個交點 (%1, 0)、(%2, 0)，方程式有兩相異實根。</translation>
    </message>
    <message>
        <source>Δ = 0，顶点在 x 轴上，抛物线与 x 轴只有一个公共点 (%1, 0)，方程有两个相等的实数根。</source>
        <translation>Δ = 0，頂點在 x 軸上，拋物線與 x 軸相切於點 (%1, 0)，方程式有兩相等實根（重根）。</translation>
    </message>
    <message>
        <source>Δ &lt; 0，抛物线与 x 轴没有公共点，方程没有实数根。</source>
        <translation>Δ &lt; 0，拋物線與 x 軸沒有交點，方程式沒有實根。</translation>
    </message>
    <message>
        <source>a = 0：输入的方程是 %1，不是一元二次方程；窗口按 a = 1 计算，解的是 %2。图中两条都画出。</source>
        <translation>a = 0：輸入的方程式是 %1，不是一元二次方程式；視窗按 a = 1 計算，解的是 %2。圖中兩條都畫出。</translation>
    </message>
    <message>
        <source>输入的方程对应直线 %1，它与 x 轴交于点 (%2, 0)。</source>
        <translation>輸入的方程式對應直線 %1，它與 x 軸交於點 (%2, 0)。</translation>
    </message>
    <message>
        <source>输入的方程对应直线 %1，它平行于 x 轴。</source>
        <translation>輸入的方程式對應直線 %1，它平行於 x 軸。</translation>
    </message>
    <message>
        <source>%1 的解集为 {x | %2}</source>
        <translation>%1 的解集合為 {x | %2}</translation>
    </message>
    <message>
        <source>%1 的解集为 R</source>
        <translation>%1 的解集合為 R</translation>
    </message>
    <message>
        <source>%1 的解集为 ∅</source>
        <translation>%1 的解集合為 ∅</translation>
    </message>
    <message>
        <source>%1 的解集为 {%2}</source>
        <translation>%1 的解集合為 {%2}</translation>
    </message>
    <message>
        <source>函数 %1 的图像关于点 (%2, %3) 中心对称，这个点也是它与 y 轴的交点。</source>
        <translation>函數 %1 的圖形以點 (%2, %3) 為對稱中心，這個點也是它與 y 軸的交點。</translation>
    </message>
    <message>
        <source>p &lt; 0：x = %1 时取极大值 %2，x = %3 时取极小值 %4。</source>
        <translation>p &lt; 0：x = %1 時有極大值 %2，x = %3 時有極小值 %4。</translation>
    </message>
    <message>
        <source>极大值与极小值异号，图像与 x 轴有三个交点，方程有三个不相等的实数根。</source>
        <translation>極大值與極小值異號，圖形與 x 軸有三個交點，方程式有三相異實根。</translation>
    </message>
    <message>
        <source>有一个极值为 0，图像在那里与 x 轴相切，方程有一个二重根和另一个实数根。</source>
        <translation>有一個極值為 0，圖形在那裡與 x 軸相切，方程式有一個重根和另一個實根。</translation>
    </message>
    <message>
        <source>极大值与极小值同号，图像与 x 轴只有一个交点，方程只有一个实数根。</source>
        <translation>極大值與極小值同號，圖形與 x 軸只有一個交點，方程式只有一個實根。</translation>
    </message>
    <message>
        <source>p ≥ 0：函数单调递增，没有极值，图像与 x 轴只有一个交点，方程只有一个实数根。</source>
        <translation>p ≥ 0：函數遞增，沒有極值，圖形與 x 軸只有一個交點，方程式只有一個實根。</translation>
    </message>
    <message>
        <source>p = q = 0：函数 y = x³ 单调递增，图像与 x 轴只交于原点，方程有三重根 0。</source>
        <translation>p = q = 0：函數 y = x³ 遞增，圖形與 x 軸只交於原點，方程式有三重根 0。</translation>
    </message>
    <message>
        <source>图像与 x 轴交点的横坐标：%1</source>
        <translation>圖形與 x 軸交點的 x 坐標：%1</translation>
    </message>
    <message>
        <source>直线 %1 与直线 %2 交于点 (%3, %4)，交点的坐标就是方程组的解。</source>
        <translation>直線 %1 與直線 %2 交於點 (%3, %4)，交點的坐標就是聯立方程式的解。</translation>
    </message>
    <message>
        <source>直线 %1 与直线 %2 平行，没有公共点，所以方程组无解。</source>
        <translation>直線 %1 與直線 %2 平行，沒有交點，所以聯立方程式無解。</translation>
    </message>
    <message>
        <source>两个方程表示同一条直线 %1，直线上每个点的坐标都是方程组的解，所以方程组有无数个解。</source>
        <translation>兩個方程式表示同一條直線 %1，直線上每個點的坐標都是聯立方程式的解，所以聯立方程式有無限多組解。</translation>
    </message>
    <message>
        <source>第 %1 个方程中 x、y 的系数都是 0，它不表示直线，这里不作图。</source>
        <translation>第 %1 個方程式中 x、y 的係數都是 0，它不表示直線，這裡不作圖。</translation>
    </message>
    <message>
        <source>三元一次方程组的每个方程表示空间中的一个平面，平面直角坐标系里画不出来，这里不作图。</source>
        <translation>三元一次聯立方程式的每個方程式表示空間中的一個平面，坐標平面上畫不出來，這裡不作圖。</translation>
    </message>
</context>
<context>
    <name>kemvar::steps</name>
    <message>
        <source>LaTeX 中文字体：ctex 默认字体</source>
        <translation>AR PL UMing TW</translation>
    </message>
    <message>
        <source>∴ %1</source>
        <translation>∴ %1</translation>
    </message>
    <message>
        <source>∴ 方程有一个实数根和两个共轭虚数根</source>
        <translation>∴ 方程式有一個實根和兩個共軛虛根</translation>
    </message>
    <message>
        <source>∴ 方程有三个实数根，其中两个相等</source>
        <translation>∴ 方程式有三個實根，其中兩個相等</translation>
    </message>
    <message>
        <source>∴ 方程有三个相等的实数根</source>
        <translation>∴ 方程式有三個相等的實根</translation>
    </message>
    <message>
        <source>∴ 方程有三个不相等的实数根</source>
        <translation>∴ 方程式有三相異實根</translation>
    </message>
    <message>
        <source>窗口显示“No Root!”，是因为 %1 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。</source>
        <translation>視窗顯示「No Root!」，是因為 %1 時卡爾丹公式要開負數的平方根；方程式的三個實根如下。</translation>
    </message>
    <message>
        <source>窗口用小数计算 %1 时有舍入误差，所以显示“No Root!”；精确计算的结果如下。</source>
        <translation>視窗用小數計算 %1 時有舍入誤差，所以顯示「No Root!」；精確計算的結果如下。</translation>
    </message>
    <message>
        <source>由卡尔丹公式，%1</source>
        <translation>由卡爾丹公式，%1</translation>
    </message>
    <message>
        <source>两个虚数根为 %1</source>
        <translation>兩個虛根為 %1</translation>
    </message>
    <message>
        <source>用三角解法，设 %1</source>
        <translation>用三角解法，設 %1</translation>
    </message>
    <message>
        <source>则 %1</source>
        <translation>則 %1</translation>
    </message>
    <message>
        <source>试根：%1，∴ %2 是方程的一个根</source>
        <translation>試根：%1，∴ %2 是方程式的一個根</translation>
    </message>
    <message>
        <source>∴ 原方程可化为 %1</source>
        <translation>∴ 原方程式可化為 %1</translation>
    </message>
    <message>
        <source>∴ 原方程可化为 %1，即 %2</source>
        <translation>∴ 原方程式可化為 %1，即 %2</translation>
    </message>
    <message>
        <source>提公因式，得 %1</source>
        <translation>提出公因式，得 %1</translation>
    </message>
    <message>
        <source>由平方差公式，得 %1</source>
        <translation>由平方差公式，得 %1</translation>
    </message>
    <message>
        <source>对后一个方程，%1</source>
        <translation>對後一個方程式，%1</translation>
    </message>
    <message>
        <source>解：去分母，方程两边同乘 %1，得 %2</source>
        <translation>解：去分母，方程式兩邊同乘 %1，得 %2</translation>
    </message>
    <message>
        <source>解：移项，得 %1</source>
        <translation>解：移項，得 %1</translation>
    </message>
    <message>
        <source>窗口框中显示 %1，但精确计算：两根相等，小数有舍入误差。</source>
        <translation>視窗框中顯示 %1，但精確計算：兩根相等，小數有舍入誤差。</translation>
    </message>
    <message>
        <source>窗口框中显示 %1，但精确计算：方程的根是实数根，不是虚数根。</source>
        <translation>視窗框中顯示 %1，但精確計算：方程式的根是實根，不是虛根。</translation>
    </message>
    <message>
        <source>窗口框中显示 %1，但精确计算：方程的根是虚数根，不是实数根。</source>
        <translation>視窗框中顯示 %1，但精確計算：方程式的根是虛根，不是實根。</translation>
    </message>
    <message>
        <source>∴ 判别式 %1</source>
        <translation>∴ 判別式 %1</translation>
    </message>
    <message>
        <source>去分母，方程两边同乘 %1，得 %2</source>
        <translation>去分母，方程式兩邊同乘 %1，得 %2</translation>
    </message>
    <message>
        <source>解：二次项系数为0，原方程不是一元二次方程，而是一元一次方程 %1</source>
        <translation>解：二次項係數為0，原方程式不是一元二次方程式，而是一元一次方程式 %1</translation>
    </message>
    <message>
        <source>解：二次项系数和一次项系数都为0，原方程化为 %1，不是一元二次方程</source>
        <translation>解：二次項係數和一次項係數都為0，原方程式化為 %1，不是一元二次方程式</translation>
    </message>
    <message>
        <source>窗口把二次项系数0换成1计算，框中显示的是方程 %1 的两个根：%2</source>
        <translation>視窗把二次項係數0換成1計算，框中顯示的是方程式 %1 的兩個根：%2</translation>
    </message>
    <message>
        <source>解方程 %1</source>
        <translation>解方程式 %1</translation>
    </message>
    <message>
        <source>移项，得 %1</source>
        <translation>移項，得 %1</translation>
    </message>
    <message>
        <source>系数化为1，得 %1</source>
        <translation>係數化為1，得 %1</translation>
    </message>
    <message>
        <source>∴ 原方程的解为 %1</source>
        <translation>∴ 原方程式的解為 %1</translation>
    </message>
    <message>
        <source>解：一次项系数为0，原方程化为 %1，不是一元一次方程</source>
        <translation>解：一次項係數為0，原方程式化為 %1，不是一元一次方程式</translation>
    </message>
    <message>
        <source>这个等式总成立，∴ 任何数都是方程的解</source>
        <translation>這個等式總成立，∴ 任何數都是方程式的解</translation>
    </message>
    <message>
        <source>这个等式不成立，∴ 方程无解</source>
        <translation>這個等式不成立，∴ 方程式無解</translation>
    </message>
    <message>
        <source>解：方程两边同乘 %1，得 %2</source>
        <translation>解：方程式兩邊同乘 %1，得 %2</translation>
    </message>
    <message>
        <source>方程两边同乘 %1，得 %2</source>
        <translation>方程式兩邊同乘 %1，得 %2</translation>
    </message>
    <message>
        <source>解：方程两边同除以 %1，得 %2</source>
        <translation>解：方程式兩邊同除以 %1，得 %2</translation>
    </message>
    <message>
        <source>方程两边同除以 %1，得 %2</source>
        <translation>方程式兩邊同除以 %1，得 %2</translation>
    </message>
    <message>
        <source>解：∵ %1</source>
        <translation>解：∵ %1</translation>
    </message>
    <message>
        <source>∵ %1</source>
        <translation>∵ %1</translation>
    </message>
    <message>
        <source>∴ 方程有两个不相等的实数根</source>
        <translation>∴ 方程式有兩相異實根</translation>
    </message>
    <message>
        <source>∴ 方程有两个相等的实数根</source>
        <translation>∴ 方程式有兩相等實根</translation>
    </message>
    <message>
        <source>∴ 方程没有实数根</source>
        <translation>∴ 方程式沒有實根</translation>
    </message>
    <message>
        <source>代入求根公式，得 %1</source>
        <translation>代入公式解，得 %1</translation>
    </message>
    <message>
        <source>在复数范围内，代入求根公式，得 %1</source>
        <translation>在複數範圍內，代入公式解，得 %1</translation>
    </message>
    <message>
        <source>解：配方，得 %1，即 %2</source>
        <translation>解：配方，得 %1，即 %2</translation>
    </message>
    <message>
        <source>配方，得 %1，即 %2</source>
        <translation>配方，得 %1，即 %2</translation>
    </message>
    <message>
        <source>开方，得 %1</source>
        <translation>開方，得 %1</translation>
    </message>
    <message>
        <source>在复数范围内开方，得 %1</source>
        <translation>在複數範圍內開方，得 %1</translation>
    </message>
    <message>
        <source>解得 %1</source>
        <translation>解得 %1</translation>
    </message>
    <message>
        <source>∵ 任何实数的平方都不小于0，而 %1，∴ 方程没有实数根</source>
        <translation>∵ 任何實數的平方都不小於0，而 %1，∴ 方程式沒有實根</translation>
    </message>
    <message>
        <source>解：因式分解，得 %1</source>
        <translation>解：因式分解，得 %1</translation>
    </message>
    <message>
        <source>因式分解，得 %1</source>
        <translation>因式分解，得 %1</translation>
    </message>
    <message>
        <source>解：提公因式，得 %1</source>
        <translation>解：提出公因式，得 %1</translation>
    </message>
    <message>
        <source>解：由平方差公式，得 %1</source>
        <translation>解：由平方差公式，得 %1</translation>
    </message>
    <message>
        <source>解：由完全平方公式，得 %1</source>
        <translation>解：由完全平方公式，得 %1</translation>
    </message>
    <message>
        <source>由完全平方公式，得 %1</source>
        <translation>由完全平方公式，得 %1</translation>
    </message>
    <message>
        <source>解：用十字相乘法，%1</source>
        <translation>解：用十字交乘法，%1</translation>
    </message>
    <message>
        <source>用十字相乘法，%1</source>
        <translation>用十字交乘法，%1</translation>
    </message>
    <message>
        <source>解：直接开平方，得 %1</source>
        <translation>解：直接開平方，得 %1</translation>
    </message>
    <message>
        <source>直接开平方，得 %1</source>
        <translation>直接開平方，得 %1</translation>
    </message>
    <message>
        <source>在复数范围内开平方，得 %1</source>
        <translation>在複數範圍內開平方，得 %1</translation>
    </message>
    <message>
        <source>由根与系数的关系检验：%1</source>
        <translation>由根與係數的關係檢驗：%1</translation>
    </message>
    <message>
        <source>系数超出精确计算的范围，这里不列出解题过程。</source>
        <translation>係數超出精確計算的範圍，這裡不列出解題過程。</translation>
    </message>
    <message>
        <source>分母不能为0，这里不列出解题过程。</source>
        <translation>分母不能為0，這裡不列出解題過程。</translation>
    </message>
    <message>
        <source>移项法</source>
        <translation>移項法</translation>
    </message>
    <message>
        <source>公式法</source>
        <translation>公式解</translation>
    </message>
    <message>
        <source>配方法</source>
        <translation>配方法</translation>
    </message>
    <message>
        <source>因式分解法</source>
        <translation>因式分解法</translation>
    </message>
    <message>
        <source>直接开平方法</source>
        <translation>直接開平方法</translation>
    </message>
    <message>
        <source>卡尔丹公式</source>
        <translation>卡爾丹公式</translation>
    </message>
    <message>
        <source>三角解法</source>
        <translation>三角解法</translation>
    </message>
    <message>
        <source>试根法</source>
        <translation>試根法</translation>
    </message>
    <message>
        <source>加减消元法</source>
        <translation>加減消去法</translation>
    </message>
    <message>
        <source>代入消元法</source>
        <translation>代入消去法</translation>
    </message>
    <message>
        <source>克拉默法则</source>
        <translation>克拉瑪公式</translation>
    </message>
    <message>
        <source>解：原方程组为 %1</source>
        <translation>解：原聯立方程式為 %1</translation>
    </message>
    <message>
        <source>去分母，得 %1</source>
        <translation>去分母，得 %1</translation>
    </message>
    <message>
        <source>%1，得 %2 %3</source>
        <translation>%1，得 %2 %3</translation>
    </message>
    <message>
        <source>%1，得 %2</source>
        <translation>%1，得 %2</translation>
    </message>
    <message>
        <source>由%1，得 %2</source>
        <translation>由%1，得 %2</translation>
    </message>
    <message>
        <source>由%1，得 %2 %3</source>
        <translation>由%1，得 %2 %3</translation>
    </message>
    <message>
        <source>把 %1 代入%2，得 %3</source>
        <translation>把 %1 代入%2，得 %3</translation>
    </message>
    <message>
        <source>把%1代入%2，得 %3</source>
        <translation>把%1代入%2，得 %3</translation>
    </message>
    <message>
        <source>整理，得 %1</source>
        <translation>整理，得 %1</translation>
    </message>
    <message>
        <source>%1 恒成立，去掉这个方程</source>
        <translation>%1 恆成立，去掉這個方程式</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>∵ %1，∴ %2</source>
        <translation>∵ %1，∴ %2</translation>
    </message>
    <message>
        <source>∵ %1，%2，∴ 原方程组无解</source>
        <translation>∵ %1，%2，∴ 原聯立方程式無解</translation>
    </message>
    <message>
        <source>∵ %1，∴ 克拉默法则不能判断解的情况，下面用加减消元法</source>
        <translation>∵ %1，∴ 克拉瑪公式不能判斷解的情況，下面用加減消去法</translation>
    </message>
    <message>
        <source>∴ 原方程组的解为 %1</source>
        <translation>∴ 原聯立方程式的解為 %1</translation>
    </message>
    <message>
        <source>∵ %1 不成立，∴ 原方程组无解</source>
        <translation>∵ %1 不成立，∴ 原聯立方程式無解</translation>
    </message>
    <message>
        <source>∵ %1 恒成立，∴ 原方程组有无数个解</source>
        <translation>∵ %1 恆成立，∴ 原聯立方程式有無數個解</translation>
    </message>
    <message>
        <source>解方程组 %1</source>
        <translation>解聯立方程式 %1</translation>
    </message>
    <message>
        <source>解：去分母，得 %1</source>
        <translation>解：去分母，得 %1</translation>
    </message>
    <message>
        <source>令 %1（%2 为任意实数）</source>
        <translation>令 %1（%2 為任意實數）</translation>
    </message>
    <message>
        <source>∴ 原方程组的解为 %1（%2 为任意实数）</source>
        <translation>∴ 原聯立方程式的解為 %1（%2 為任意實數）</translation>
    </message>
    <message>
        <source>窗口显示“两直线平行，方程组无解！”，是因为系数行列式为 0；这时方程组可能无解，也可能有无数个解，本题有无数个解。</source>
        <translation>視窗顯示「兩直線平行，聯立方程式無解！」，是因為係數行列式為 0；這時聯立方程式可能無解，也可能有無數個解，本題有無數個解。</translation>
    </message>
    <message>
        <source>剩下的方程比未知数少，且没有矛盾，∴ 原方程组有无数个解</source>
        <translation>剩下的方程式比未知數少，且沒有矛盾，∴ 原聯立方程式有無數個解</translation>
    </message>
    <message>
        <source>或</source>
        <translation>或</translation>
    </message>
    <message>
        <source>窗口框中显示 %1，与上面的精确值不同：小数有舍入误差。</source>
        <translation>視窗框中顯示 %1，與上面的精確值不同：小數有舍入誤差。</translation>
    </message>
    <message>
        <source>窗口框中显示 %1，但精确计算：方程组无唯一解。</source>
        <translation>視窗框中顯示 %1，但精確計算：聯立方程式無唯一解。</translation>
    </message>
</context>
</TS>
