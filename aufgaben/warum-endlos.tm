0
0
10

a
aa
0
0
0
 
 
R
0
0
0
a
a
R
0
0
1
b
b
S
0
